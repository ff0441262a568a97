/*
 * Forwards a batch's progress and end to the desktop notifier. A figure is sent only when it
 * changes, and progress is cleared only when some is shown. m_shownPercent holds the last figure
 * sent, or -1 for none.
 */
#include "shell/BatchDesktopReport.h"

#include "platform/DesktopNotifier.h"

BatchDesktopReport::BatchDesktopReport(DesktopNotifier *notifier, std::function<bool()> windowActive, QObject *parent)
    : QObject(parent), m_notifier(notifier), m_windowActive(std::move(windowActive))
{
}

void BatchDesktopReport::showProgress(int totalPercent)
{
    // The runner reports on every piece of encoder output; the dock needs a
    // message only when the figure it shows changes.
    if (!m_notifier || totalPercent == m_shownPercent)
        return;
    m_shownPercent = totalPercent;
    // The notifier takes a fraction; for example, 42 percent becomes 0.42.
    m_notifier->showProgress(totalPercent / 100.0);
}

void BatchDesktopReport::clearProgress()
{
    if (!m_notifier || m_shownPercent < 0)
        return;
    m_shownPercent = -1;
    m_notifier->clearProgress();
}

void BatchDesktopReport::announceFinished(int failedCount, int taskCount)
{
    clearProgress();
    // An empty windowActive counts as the user being away, so the notification is shown.
    if (!m_notifier || (m_windowActive && m_windowActive()))
        return;
    const QString summary = failedCount > 0 ? tr("Conversion finished with errors") : tr("Conversion finished");
    // For example, 2 failed of 10 tasks reads "8 succeeded, 2 failed."
    m_notifier->notify(summary, tr("%1 succeeded, %2 failed.").arg(taskCount - failedCount).arg(failedCount));
}
