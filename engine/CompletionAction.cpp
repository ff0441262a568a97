#include "engine/CompletionAction.h"

#include "engine/BatchSettings.h"
#include "platform/PowerOff.h"

CompletionAction ChooseCompletionAction(const BatchSettings &settings)
{
    if (settings.AutoTurnOff())
        return CompletionAction::PowerOffThenClose;
    if (settings.AutoExit())
        return CompletionAction::Close;
    return CompletionAction::ReportSuccess;
}

CompletionMessage CompletionMessageFor(int failedCount, int taskCount)
{
    if (failedCount > 0) {
        return {QStringLiteral("Complete"),
                QStringLiteral("The conversion finished, but %1 of %2 tasks failed.").arg(failedCount).arg(taskCount),
                true};
    }
    return {QStringLiteral("Complete"), QStringLiteral("The conversion is completed successfully."), false};
}

void RunCompletionStep(const BatchSettings &settings, int failedCount, int taskCount,
                       const QString &outputDirText, const CompletionHooks &hooks,
                       std::function<void()> backToIdle)
{
    switch (ChooseCompletionAction(settings)) {
    case CompletionAction::PowerOffThenClose:
        if (hooks.powerOff)
            hooks.powerOff->ShutDownComputer();
        if (hooks.closeMainWindow)
            hooks.closeMainWindow();
        return;
    case CompletionAction::Close:
        if (hooks.closeMainWindow)
            hooks.closeMainWindow();
        return;
    case CompletionAction::ReportSuccess:
        break;
    }
    auto afterMessage = [&settings, outputDirText, openDirectory = hooks.openDirectory,
                         backToIdle = std::move(backToIdle)] {
        if (settings.AutoOpenDir() && openDirectory)
            openDirectory(outputDirText);
        if (backToIdle)
            backToIdle();
    };
    if (hooks.showMessage)
        hooks.showMessage(CompletionMessageFor(failedCount, taskCount), std::move(afterMessage));
    else
        afterMessage();
}
