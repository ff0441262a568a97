#include "tasks/OutputOverrides.h"

#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString shownTime(double seconds)
{
    return seconds >= 0 ? secondsToTimeText(seconds) : QString();
}

// The seconds a typed time stands for: the stored ones when it is what the
// rows show for them or names them, -1 when it is no time.
double typedSeconds(const QString &typed, double stored)
{
    if (typed == shownTime(stored))
        return stored;
    return timeTextToSeconds(typed);
}

} // namespace

OverrideValues overrideDisplay(const Task &task, const QString &currentExt)
{
    return {task.newName + currentExt, shownTime(task.startSec), shownTime(task.endSec)};
}

QString newFilenameProblem(const QString &typed, const QString &currentExt)
{
    if (typed.contains(QLatin1Char('/')))
        return QCoreApplication::translate(
            "OutputOverrides", "The new file name cannot contain \"/\": the output always goes into the output folder.");
    const bool hasControl = std::any_of(typed.cbegin(), typed.cend(),
                                        [](QChar c) { return c.category() == QChar::Other_Control; });
    if (hasControl)
        return QCoreApplication::translate(
            "OutputOverrides", "The new file name cannot contain control characters such as a line break or a tab.");
    if (typed == QLatin1String(".") || typed == QLatin1String(".."))
        return QCoreApplication::translate(
            "OutputOverrides", "The new file name cannot be \".\" or \"..\": those name folders, not files.");
    // The batch writes the base with the profile's extension, or with the
    // typed one when it numbers the name; either must fit.
    const qsizetype bytes = removeFileExt(typed).toUtf8().size()
                            + std::max(fileExtPart(typed).toUtf8().size(), currentExt.toUtf8().size());
    if (bytes > NewFilenameMaxBytes)
        return QCoreApplication::translate("OutputOverrides",
                                           "The new file name is too long for the file system: with its extension "
                                           "it takes %1 bytes, and at most %2 fit.")
            .arg(bytes)
            .arg(NewFilenameMaxBytes);
    return {};
}

Task applyOverrides(const Task &task, const OverrideValues &typed, const QString &currentExt)
{
    Task out = task;
    if (newFilenameProblem(typed.newFilename, currentExt).isEmpty()) {
        out.newName = removeFileExt(typed.newFilename);
        out.newExt = fileExtPart(typed.newFilename);
    }

    // A moved time is what its text says: the start passed to the encoder
    // and the range shown later are the same tenth of a second. The range is
    // checked as it will be kept, so that 9.96 s, shown as 00:00:10, cannot
    // slip past the checks as a start inside a 10 s input.
    const auto asShown = [](double seconds, double stored) {
        return seconds == stored || seconds == -1 ? seconds : timeTextToSeconds(secondsToTimeText(seconds));
    };
    double s = asShown(typedSeconds(typed.startTime, task.startSec), task.startSec);
    double e = asShown(typedSeconds(typed.endTime, task.endSec), task.endSec);
    if (s == -1)
        s = task.startSec;
    if (e == -1)
        e = task.endSec;
    if (!(s >= 0 && s < e && s < task.lengthSec))
        s = task.startSec;
    if (!(e > 0 && e > s))
        e = task.endSec;
    out.startSec = s;
    out.endSec = e;
    return out;
}

int storeOverrides(TaskListModel &model, const QList<int> &selectedRows, const OverrideValues &typed,
                   const QString &currentExt)
{
    int first = -1;
    for (int row : selectedRows) {
        if (row >= 0 && row < model.taskCount() && (first < 0 || row < first))
            first = row;
    }
    if (first < 0)
        return -1;
    model.updateTask(applyOverrides(model.task(first), typed, currentExt));
    return first;
}
