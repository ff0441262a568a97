#include "tasks/Task.h"

#include "engine/ProbeParser.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"

#include <QCoreApplication>

QString taskStatusText(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Ready: return QStringLiteral("OK");
    case TaskStatus::Converting: return QStringLiteral("Converting");
    case TaskStatus::Complete: return QStringLiteral("Complete");
    case TaskStatus::Stopped: return QStringLiteral("Stop");
    case TaskStatus::Failed: return QStringLiteral("Failed");
    case TaskStatus::Unreadable: return QStringLiteral("Unreadable");
    }
    return {};
}

QString taskStatusText(TaskStatus status, int percent)
{
    if (status != TaskStatus::Converting || percent < 0)
        return taskStatusText(status);
    return QCoreApplication::translate("TaskStatus", "Converting %1%").arg(percent);
}

Task newTask(const QString &inputPath, const QString &newExt)
{
    Task task;
    task.inputPath = inputPath;
    task.newName = removeFileExt(fileNamePart(inputPath));
    task.newExt = newExt;
    return task;
}

void applyProbe(Task &task, const ProbeResult &result)
{
    task.lengthSec = timeTextToSeconds(result.lengthText);
    task.frameSize = result.sizeText.trimmed();
    task.startSec = timeTextToSeconds(result.startText);
    task.endSec = timeTextToSeconds(result.endText);
    task.container = result.container;
    task.videoCodec = result.videoCodec;
    task.audioCodec = result.audioCodec;
    task.audioChannels = result.audioChannels;
    task.bitRateKbps = result.bitRateKbps;
    if (!result.errorText.isEmpty()) {
        task.status = TaskStatus::Unreadable;
        task.failureDetail = result.errorText;
    }
}
