/*
 * Decides and carries out what follows a batch that ran to its end. chooseCompletionAction picks
 * power-off, close or report from the settings snapshot and the failure count. runCompletionStep
 * acts on that choice through the window's hooks, skipping any hook that is empty.
 * reportCompletion returns the window to idle, shows the message from completionMessageFor and,
 * once it is dismissed, may open the output directory; a cancelled power-off countdown falls back
 * to this same report.
 */
#include "engine/CompletionAction.h"

#include "engine/BatchSettings.h"
#include "platform/PowerOff.h"

#include <QCoreApplication>

CompletionAction chooseCompletionAction(const BatchSettingsSnapshot &settings, int failedCount)
{
    // Power-off is checked first, so it wins even when autoExit is also set; a failure then gives
    // Report, not Close, e.g. autoTurnOff and autoExit with 1 failed gives Report.
    if (settings.autoTurnOff)
        return failedCount > 0 ? CompletionAction::Report : CompletionAction::PowerOffThenClose;
    if (settings.autoExit)
        return CompletionAction::Close;
    return CompletionAction::Report;
}

CompletionMessage completionMessageFor(const BatchCounts &counts)
{
    const int failedCount = counts.failed;
    const int taskCount = counts.tasks;
    // Built up front because both the failure text and the warnings-only text use it, e.g. "2 of
    // 10 tasks completed with warnings".
    const QString warnedText =
        QCoreApplication::translate("CompletionAction", "%1 of %2 tasks completed with warnings: their output may be "
                                                        "shorter than asked or damaged (see the task's tooltip).")
            .arg(counts.warned)
            .arg(taskCount);
    if (failedCount > 0) {
        QString text = QCoreApplication::translate("CompletionAction", "The conversion finished, but %1 of %2 tasks failed.")
                           .arg(failedCount)
                           .arg(taskCount);
        if (counts.warned > 0)
            text += QLatin1Char('\n') + warnedText;
        // The caption separates a partial failure from a total one: 2 failed of 5 gives "Completed
        // with Errors", 5 of 5 gives "Conversion Failed".
        return {failedCount < taskCount ? QCoreApplication::translate("CompletionAction", "Completed with Errors")
                                        : QCoreApplication::translate("CompletionAction", "Conversion Failed"),
                text, true};
    }
    if (counts.warned > 0)
        return {QCoreApplication::translate("CompletionAction", "Completed with Warnings"), warnedText, true};
    return {QCoreApplication::translate("CompletionAction", "Complete"),
            QCoreApplication::translate("CompletionAction", "The conversion is completed successfully."), false};
}

namespace {

void reportCompletion(const BatchSettingsSnapshot &settings, const BatchCounts &counts,
                      const QString &outputDirText, const CompletionHooks &hooks,
                      const std::function<void()> &backToIdle);

} // namespace

void runCompletionStep(const BatchSettingsSnapshot &settings, const BatchCounts &counts,
                       const QString &outputDirText, const CompletionHooks &hooks,
                       std::function<void()> backToIdle)
{
    switch (chooseCompletionAction(settings, counts.failed)) {
    case CompletionAction::PowerOffThenClose: {
        auto powerOffAndClose = [powerOff = hooks.powerOff, close = hooks.closeMainWindow] {
            if (powerOff)
                powerOff->shutDownComputer();
            if (close)
                close();
        };
        // Without a countdown hook the computer is turned off and the window closed at once, where
        // those hooks are set; backToIdle is not called on this path.
        if (!hooks.countDownToPowerOff) {
            powerOffAndClose();
            return;
        }
        // The cancel callback captures by value so its copies stay valid however long the
        // countdown waits after this call has returned.
        hooks.countDownToPowerOff(std::move(powerOffAndClose),
                                  [settings, counts, outputDirText, hooks, backToIdle] {
                                      reportCompletion(settings, counts, outputDirText, hooks, backToIdle);
                                  });
        return;
    }
    case CompletionAction::Close:
        if (hooks.closeMainWindow)
            hooks.closeMainWindow();
        return;
    case CompletionAction::Report:
        break;
    }
    reportCompletion(settings, counts, outputDirText, hooks, backToIdle);
}

namespace {

void reportCompletion(const BatchSettingsSnapshot &settings, const BatchCounts &counts,
                      const QString &outputDirText, const CompletionHooks &hooks,
                      const std::function<void()> &backToIdle)
{
    // The window is idle before the message shows: the message is about a
    // batch that has ended.
    if (backToIdle)
        backToIdle();
    // With 0 tasks, or every task failed (3 of 3), no output was produced, so the directory is not
    // opened.
    const bool producedAny = counts.failed < counts.tasks;
    auto afterMessage = [openDir = settings.autoOpenDir, outputDirText, producedAny, openDirectory = hooks.openDirectory] {
        if (producedAny && openDir && openDirectory)
            openDirectory(outputDirText);
    };
    // Without a message hook the directory step runs at once, as if the message had been
    // dismissed.
    if (hooks.showMessage)
        hooks.showMessage(completionMessageFor(counts), std::move(afterMessage));
    else
        afterMessage();
}

} // namespace
