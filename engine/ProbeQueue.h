#pragma once

#include "engine/ProbeHelper.h"
#include "engine/ProbeParser.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class MediaProber;

// Probes many inputs in the background. Ids are the caller's (a task id) and
// come back with each result, so a result finds its task wherever it now is.
//
// With a probe helper (setHelperPath), inputs are read by the helper, in
// order; an input it cannot open, or one it crashed or hung on, is tried
// once by the encoder's text probe before a verdict. Without one, and for a
// path the helper cannot be asked about, the encoder probes: at most
// `concurrency` at a time, in the order enqueued.
class ProbeQueue final : public QObject
{
    Q_OBJECT
public:
    // concurrency 0 (or less) means one probe per processor core.
    explicit ProbeQueue(QString encoderPath, int concurrency = 0, QObject *parent = nullptr);
    ~ProbeQueue() override;

    // The helper program; empty (or a path that is no program) for none.
    // Ignored while inputs are being read.
    void setHelperPath(const QString &helperPath);
    // Per-file and idle limits of the helper (see ProbeHelper).
    void setHelperLimits(int timeLimitMs, int idleLimitMs);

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
    void feedHelper();
    void onHelperAnswered(const ProbeRequest &request, const ProbeResult &result, bool opened);
    void onHelperBroke(const ProbeRequest &culprit, const QList<ProbeRequest> &unanswered);
    void giveUpHelper(const QList<ProbeRequest> &unanswered);
    // Takes id out of the cancelled ones; true when it was there.
    bool wasCancelled(quint64 id);
    void emitIdleIfIdle();

    QList<Request> m_pending;
    QList<Slot> m_slots;
    int m_running = 0;

    ProbeHelper *m_helper = nullptr;
    QList<ProbeRequest> m_helperPending;
    // Sent to the helper, then cancelled: their answers are dropped.
    QSet<quint64> m_helperCancelled;
    // Breaks in a row without an answer between them.
    int m_helperBreaks = 0;
};
