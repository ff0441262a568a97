#pragma once

#include "engine/ProbeParser.h"

#include <QList>
#include <QObject>
#include <QString>

class MediaProber;

// Probes many inputs in the background, at most `concurrency` at a time, in
// the order they were enqueued. Ids are the caller's (a task id) and come
// back with each result, so a result finds its task wherever it now is.
class ProbeQueue final : public QObject
{
    Q_OBJECT
public:
    // concurrency 0 (or less) means one probe per processor core.
    explicit ProbeQueue(QString encoderPath, int concurrency = 0, QObject *parent = nullptr);
    ~ProbeQueue() override;

    void Enqueue(quint64 id, const QString &inputPath);
    // Drops the pending probes of id; the result of a running one is dropped
    // when it ends.
    void Cancel(quint64 id);
    // Nothing pending or running.
    bool IsIdle() const;
    // Waiting, not yet running.
    int Pending() const;

signals:
    void probed(quint64 id, const QString &inputPath, const ProbeResult &result);
    // The last probe has ended and nothing is waiting.
    void idle();

private:
    struct Request
    {
        quint64 Id;
        QString InputPath;
    };
    struct Slot
    {
        MediaProber *Prober;
        quint64 Id = 0;
        bool Busy = false;
        bool Cancelled = false;
    };

    void StartWaiting();
    void OnProbed(Slot &slot, const QString &inputPath, const ProbeResult &result);

    QList<Request> m_pending;
    QList<Slot> m_slots;
    int m_running = 0;
};
