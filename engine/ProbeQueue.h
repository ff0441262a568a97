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

    void enqueue(quint64 id, const QString &inputPath);
    // Drops the pending probes of id; the result of a running one is dropped
    // when it ends.
    void cancel(quint64 id);
    // Nothing pending or running.
    bool isIdle() const;
    // Waiting, not yet running.
    int pendingCount() const;

signals:
    void probed(quint64 id, const QString &inputPath, const ProbeResult &result);
    // The last probe has ended and nothing is waiting.
    void idle();

private:
    struct Request
    {
        quint64 id;
        QString inputPath;
    };
    struct Slot
    {
        MediaProber *prober;
        quint64 id = 0;
        bool busy = false;
        bool cancelled = false;
    };

    void startWaiting();
    void onProbed(Slot &slot, const QString &inputPath, const ProbeResult &result);

    QList<Request> m_pending;
    QList<Slot> m_slots;
    int m_running = 0;
};
