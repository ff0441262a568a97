#pragma once

#include <QObject>

#include <functional>

class DesktopNotifier;

// Tells the desktop about a batch: its total progress on the launcher while
// it runs, and, when it has run to its end while the user was elsewhere, a
// notification of how many tasks succeeded and failed.
class BatchDesktopReport final : public QObject
{
    Q_OBJECT
public:
    // notifier may be null (nothing is told); windowActive says whether the
    // user is looking at the program.
    BatchDesktopReport(DesktopNotifier *notifier, std::function<bool()> windowActive, QObject *parent = nullptr);

    void setNotifier(DesktopNotifier *notifier) { m_notifier = notifier; }
    // Shows the batch's total progress on the launcher.
    void showProgress(int totalPercent);
    // Called once the batch has ended in any way: the launcher shows no progress.
    void clearProgress();
    // Called when the batch has run to its end; failedCount of taskCount failed.
    void announceFinished(int failedCount, int taskCount);

private:
    DesktopNotifier *m_notifier;
    std::function<bool()> m_windowActive;
    int m_shownPercent = -1;  // -1: none shown
};
