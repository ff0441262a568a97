/*
 * Maps task statuses to a stored English name and a translated display text, builds a fresh task
 * for an added input, picks a task's output extension, and copies a probe's answer into a task.
 * Both status-text functions take their string from one switch, so the stored name and the shown
 * text share one source string. QT_TRANSLATE_NOOP only marks each string for translation, and
 * QCoreApplication::translate looks it up under the TaskStatus context each time it is called.
 */
#include "tasks/Task.h"

#include "engine/ProbeParser.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"

#include <QCoreApplication>

namespace {

const char *statusSource(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Ready: return QT_TRANSLATE_NOOP("TaskStatus", "OK");
    case TaskStatus::Converting: return QT_TRANSLATE_NOOP("TaskStatus", "Converting");
    case TaskStatus::Complete: return QT_TRANSLATE_NOOP("TaskStatus", "Complete");
    case TaskStatus::Stopped: return QT_TRANSLATE_NOOP("TaskStatus", "Stop");
    case TaskStatus::Failed: return QT_TRANSLATE_NOOP("TaskStatus", "Failed");
    case TaskStatus::Unreadable: return QT_TRANSLATE_NOOP("TaskStatus", "Unreadable");
    case TaskStatus::CompleteWithWarnings: return QT_TRANSLATE_NOOP("TaskStatus", "Complete with warnings");
    }
    // Reached only when status holds a value outside the enumerators, since every enumerator
    // returns above.
    return "";
}

} // namespace

bool isFinished(TaskStatus status)
{
    return status == TaskStatus::Complete || status == TaskStatus::CompleteWithWarnings;
}

QString taskStatusName(TaskStatus status)
{
    return QString::fromLatin1(statusSource(status));
}

QString taskStatusText(TaskStatus status)
{
    return QCoreApplication::translate("TaskStatus", statusSource(status));
}

QString taskStatusText(TaskStatus status, int percent)
{
    if (status != TaskStatus::Converting || percent < 0)
        return taskStatusText(status);
    // A negative percent means not known, so the plain "Converting" shows; percent 42 gives the
    // translated "Converting 42%".
    return QCoreApplication::translate("TaskStatus", "Converting %1%").arg(percent);
}

Task newTask(const QString &inputPath, const QString &newExt)
{
    // Status stays Ready and length, start and end stay at their -1 defaults until applyProbe
    // fills them.
    Task task;
    task.inputPath = inputPath;
    task.newName = removeFileExt(fileNamePart(inputPath));
    task.newExt = newExt;
    return task;
}

QString outputExtension(const Task &task, const QString &profileExt)
{
    return task.newExt.isEmpty() ? profileExt : task.newExt;
}

void applyProbe(Task &task, const ProbeResult &result)
{
    task.lengthSec = timeTextToSeconds(result.lengthText);
    const QString coded = result.sizeText.trimmed();
    const QString shown = displayedFrameSize(coded, result.sampleAspect, result.rotation);
    // When displayedFrameSize gives nothing, the coded size is shown as it is.
    task.frameSize = shown.isEmpty() ? coded : shown;
    // codedSize stays empty when the shown size equals the coded one, and the tooltip adds "coded
    // as" only when it is filled.
    task.codedSize = task.frameSize == coded ? QString() : coded;
    task.streams = result.streams;
    // Streams count as known only after a probe with no error that also reported a length; an
    // empty length text leaves streamsKnown false even when streams came back.
    task.streamsKnown = result.errorText.isEmpty() && !result.lengthText.isEmpty();
    task.fieldOrder = result.fieldOrder;
    task.startSec = timeTextToSeconds(result.startText);
    task.endSec = timeTextToSeconds(result.endText);
    task.container = result.container;
    task.videoCodec = result.videoCodec;
    task.audioCodec = result.audioCodec;
    task.audioChannels = result.audioChannels;
    task.bitRateKbps = result.bitRateKbps;
    // Only an error changes the status; a probe without one leaves Converting, Complete and the
    // rest as they were.
    if (!result.errorText.isEmpty()) {
        task.status = TaskStatus::Unreadable;
        task.failureDetail = result.errorText;
    }
}
