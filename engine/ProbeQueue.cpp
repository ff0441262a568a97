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
        connect(m_slots[i].Prober, &MediaProber::probed, this,
                [this, i](const QString &inputPath, const ProbeResult &result) {
                    OnProbed(m_slots[i], inputPath, result);
                });
    }
}

ProbeQueue::~ProbeQueue() = default;

void ProbeQueue::Enqueue(quint64 id, const QString &inputPath)
{
    m_pending.append(Request{id, inputPath});
    StartWaiting();
}

void ProbeQueue::Cancel(quint64 id)
{
    m_pending.removeIf([id](const Request &r) { return r.Id == id; });
    for (Slot &slot : m_slots) {
        if (slot.Busy && slot.Id == id)
            slot.Cancelled = true;
    }
}

bool ProbeQueue::IsIdle() const
{
    return m_pending.isEmpty() && m_running == 0;
}

int ProbeQueue::Pending() const
{
    return int(m_pending.size());
}

void ProbeQueue::StartWaiting()
{
    for (Slot &slot : m_slots) {
        if (m_pending.isEmpty())
            return;
        if (slot.Busy)
            continue;
        const Request next = m_pending.takeFirst();
        slot.Id = next.Id;
        slot.Busy = true;
        slot.Cancelled = false;
        ++m_running;
        slot.Prober->ProbeInput(next.InputPath);
    }
}

void ProbeQueue::OnProbed(Slot &slot, const QString &inputPath, const ProbeResult &result)
{
    const quint64 id = slot.Id;
    const bool cancelled = slot.Cancelled;
    slot.Busy = false;
    slot.Cancelled = false;
    --m_running;
    // Keep the encoders busy before handing the result out.
    StartWaiting();
    if (!cancelled)
        emit probed(id, inputPath, result);
    if (IsIdle())
        emit idle();
}
