#include "engine/ProbeQueue.h"

#include "engine/MediaProber.h"

#include <QThread>

ProbeQueue::ProbeQueue(QString encoderPath, int concurrency, QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<ProbeResult>();
    if (concurrency <= 0)
        concurrency = qMax(1, QThread::idealThreadCount());
    m_slots.reserve(concurrency);
    for (int i = 0; i < concurrency; ++i) {
        m_slots.append(Slot{new MediaProber(encoderPath, this)});
        // The list never grows after this, so the index stays valid.
        connect(m_slots[i].prober, &MediaProber::probed, this,
                [this, i](const QString &inputPath, const ProbeResult &result) {
                    onProbed(m_slots[i], inputPath, result);
                });
    }
}

ProbeQueue::~ProbeQueue() = default;

void ProbeQueue::enqueue(quint64 id, const QString &inputPath)
{
    m_pending.append(Request{id, inputPath});
    startWaiting();
}

void ProbeQueue::cancel(quint64 id)
{
    m_pending.removeIf([id](const Request &r) { return r.id == id; });
    for (Slot &slot : m_slots) {
        if (slot.busy && slot.id == id)
            slot.cancelled = true;
    }
}

bool ProbeQueue::isIdle() const
{
    return m_pending.isEmpty() && m_running == 0;
}

int ProbeQueue::pendingCount() const
{
    return int(m_pending.size());
}

void ProbeQueue::startWaiting()
{
    for (Slot &slot : m_slots) {
        if (m_pending.isEmpty())
            return;
        if (slot.busy)
            continue;
        const Request next = m_pending.takeFirst();
        slot.id = next.id;
        slot.busy = true;
        slot.cancelled = false;
        ++m_running;
        slot.prober->probeInput(next.inputPath);
    }
}

void ProbeQueue::onProbed(Slot &slot, const QString &inputPath, const ProbeResult &result)
{
    const quint64 id = slot.id;
    const bool cancelled = slot.cancelled;
    slot.busy = false;
    slot.cancelled = false;
    --m_running;
    // Keep the encoders busy before handing the result out.
    startWaiting();
    if (!cancelled)
        emit probed(id, inputPath, result);
    if (isIdle())
        emit idle();
}
