#include "engine/ProbeQueue.h"

#include "engine/MediaProber.h"
#include "engine/ProbeHelper.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <utility>

namespace {

// Enough sent ahead that the helper never waits for the window; few enough
// that a cancelled row is mostly never asked about.
constexpr int HelperAhead = 16;
// A helper that keeps breaking without answering anything is itself broken
// (a missing library, say); the encoder then probes everything.
constexpr int HelperBreaksBeforeGivingUp = 3;

} // namespace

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

void ProbeQueue::setHelperPath(const QString &helperPath)
{
    // Inputs already with a helper could not be taken back from it.
    if (!isIdle()) {
        qWarning("ProbeQueue: the probe helper cannot be changed while inputs are being read");
        return;
    }
    delete m_helper;
    m_helper = nullptr;
    if (helperPath.isEmpty() || !QFileInfo(helperPath).isExecutable())
        return;
    m_helper = new ProbeHelper(helperPath, this);
    m_helperBreaks = 0;
    connect(m_helper, &ProbeHelper::answered, this, &ProbeQueue::onHelperAnswered);
    connect(m_helper, &ProbeHelper::broke, this, &ProbeQueue::onHelperBroke);
    connect(m_helper, &ProbeHelper::unavailable, this, &ProbeQueue::giveUpHelper);
}

void ProbeQueue::setHelperLimits(int timeLimitMs, int idleLimitMs)
{
    if (!m_helper)
        return;
    m_helper->setTimeLimit(timeLimitMs);
    m_helper->setIdleLimit(idleLimitMs);
}

void ProbeQueue::enqueue(quint64 id, const QString &inputPath)
{
    if (m_helper && ProbeHelper::canAsk(inputPath)) {
        m_helperPending.append(ProbeRequest{id, inputPath});
        feedHelper();
        return;
    }
    m_pending.append(Request{id, inputPath});
    startWaiting();
}

void ProbeQueue::cancel(quint64 id)
{
    // An id waits at most once. Clearing a long list cancels its rows from
    // the top, which is where they wait, so each search ends early.
    const auto dropFirst = [id](auto &list) {
        const auto at = std::find_if(list.begin(), list.end(), [id](const auto &r) { return r.id == id; });
        if (at != list.end())
            list.erase(at);
    };
    dropFirst(m_pending);
    dropFirst(m_helperPending);
    if (m_helper && m_helper->isWaitingFor(id))
        m_helperCancelled.insert(id);
    for (Slot &slot : m_slots) {
        if (slot.busy && slot.id == id)
            slot.cancelled = true;
    }
}

bool ProbeQueue::isIdle() const
{
    return m_pending.isEmpty() && m_running == 0 && m_helperPending.isEmpty()
           && (!m_helper || m_helper->waitingCount() == 0);
}

int ProbeQueue::pendingCount() const
{
    return int(m_pending.size() + m_helperPending.size());
}

void ProbeQueue::feedHelper()
{
    while (m_helper && !m_helperPending.isEmpty() && m_helper->waitingCount() < HelperAhead)
        m_helper->send(m_helperPending.takeFirst());
}

void ProbeQueue::onHelperAnswered(const ProbeRequest &request, const ProbeResult &result, bool opened)
{
    m_helperBreaks = 0;
    feedHelper();
    if (wasCancelled(request.id)) {
        emitIdleIfIdle();
        return;
    }
    // The encoder may read what the system's library cannot: it has the
    // last word before an input is called unreadable.
    if (!opened) {
        m_pending.append(Request{request.id, request.inputPath});
        startWaiting();
        return;
    }
    emit probed(request.id, request.inputPath, result);
    emitIdleIfIdle();
}

void ProbeQueue::onHelperBroke(const ProbeRequest &culprit, const QList<ProbeRequest> &unanswered)
{
    // The file it broke on goes to the encoder, once; the others go to a
    // fresh helper, ahead of those not sent yet.
    m_helperPending = unanswered + m_helperPending;
    if (!wasCancelled(culprit.id))
        m_pending.append(Request{culprit.id, culprit.inputPath});
    if (++m_helperBreaks >= HelperBreaksBeforeGivingUp) {
        giveUpHelper({});
        return;
    }
    m_helperPending.removeIf([this](const ProbeRequest &r) { return wasCancelled(r.id); });
    feedHelper();
    startWaiting();
    emitIdleIfIdle();
}

void ProbeQueue::giveUpHelper(const QList<ProbeRequest> &unanswered)
{
    ProbeHelper *helper = m_helper;
    m_helper = nullptr;
    if (helper)
        helper->deleteLater();
    const QList<ProbeRequest> rest = unanswered + std::exchange(m_helperPending, {});
    for (const ProbeRequest &request : rest) {
        if (!wasCancelled(request.id))
            m_pending.append(Request{request.id, request.inputPath});
    }
    m_helperCancelled.clear();
    startWaiting();
    emitIdleIfIdle();
}

bool ProbeQueue::wasCancelled(quint64 id)
{
    return m_helperCancelled.remove(id);
}

void ProbeQueue::emitIdleIfIdle()
{
    if (isIdle())
        emit idle();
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
