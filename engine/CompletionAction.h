#pragma once

#include <QString>

#include <functional>
#include <utility>

struct BatchSettingsSnapshot;
class PowerOff;

// What happens after the last task of a batch that was not stopped.
enum class CompletionAction { PowerOffThenClose, Close, Report };

// Power-off wins over exit, exit over the report. A batch with a failed task
// never powers off: it reports, so that someone sees what failed.
CompletionAction chooseCompletionAction(const BatchSettingsSnapshot &settings, int failedCount);

// How the tasks of a batch that ran to its end came out.
struct BatchCounts {
    int failed = 0;
    int warned = 0;  // complete with warnings
    int tasks = 0;
};

struct CompletionMessage {
    QString caption;
    QString text;
    bool warning = false;  // some tasks failed or completed with warnings
};

// The message of a batch that ran to its end: success, or a warning naming
// how many tasks failed, captioned apart for a batch where every task failed,
// and how many completed with warnings.
CompletionMessage completionMessageFor(const BatchCounts &counts);
inline CompletionMessage completionMessageFor(int failedCount, int taskCount)
{
    return completionMessageFor(BatchCounts{failedCount, 0, taskCount});
}

// What the window lends the end-of-batch step.
struct CompletionHooks {
    PowerOff *powerOff = nullptr;
    std::function<void()> closeMainWindow;
    // Shows the message without blocking; calls dismissed once it is closed.
    std::function<void(const CompletionMessage &message, std::function<void()> dismissed)> showMessage;
    // Opens a directory in the desktop's file manager; failures are ignored.
    std::function<void(const QString &dir)> openDirectory;
    // Gives the user time to keep the computer on: calls proceed when the
    // wait is over or the user wants it now, cancelled when the user keeps
    // it on. Without it the computer is turned off at once.
    std::function<void(std::function<void()> proceed, std::function<void()> cancelled)> countDownToPowerOff;
};

// The end-of-batch step (the clock already halted). Power-off then close, or
// close, or backToIdle, the message and, once it is dismissed, the output
// directory when the settings ask for it and some task produced a file.
// backToIdle is not called when the window closes. A power-off the user
// cancels during the countdown ends as a batch without it: back to idle and
// the message.
void runCompletionStep(const BatchSettingsSnapshot &settings, const BatchCounts &counts,
                       const QString &outputDirText, const CompletionHooks &hooks,
                       std::function<void()> backToIdle);
inline void runCompletionStep(const BatchSettingsSnapshot &settings, int failedCount, int taskCount,
                              const QString &outputDirText, const CompletionHooks &hooks,
                              std::function<void()> backToIdle)
{
    runCompletionStep(settings, BatchCounts{failedCount, 0, taskCount}, outputDirText, hooks, std::move(backToIdle));
}
