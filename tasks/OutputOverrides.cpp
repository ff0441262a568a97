#include "tasks/OutputOverrides.h"

#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "tasks/InputRules.h"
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

// A typed name as base and extension. Only the type of a media file counts
// as an extension: "holiday.2024" is a name, written as "holiday.2024.mp4".
struct TypedName {
    QString base;
    QString ext;  // with its "."; empty when the name has no media type
};

TypedName splitTypedName(const QString &typed)
{
    const QString ext = fileExtPart(typed);
    if (!ext.isEmpty() && isAcceptedExt(typed, acceptedExtensions()))
        return {removeFileExt(typed), ext};
    return {typed, QString()};
}

// The range the typed times give, and why a typed time was refused.
struct TypedRange {
    double startSec = -1;
    double endSec = -1;
    QStringList problems;
};

// How far past the input's length a typed end may go: the rows show times to
// the tenth, so the length itself may show up to half a tenth later.
constexpr double EndSlackSec = 0.05;

TypedRange checkRange(const Task &task, const OverrideValues &typed)
{
    TypedRange range;
    // A moved time is what its text says: the start passed to the encoder
    // and the range shown later are the same tenth of a second. The range is
    // checked as it will be kept, so that 9.96 s, shown as 00:00:10, cannot
    // slip past the checks as a start inside a 10 s input.
    const auto asShown = [](double seconds, double stored) {
        return seconds == stored || seconds == -1 ? seconds : timeTextToSeconds(secondsToTimeText(seconds));
    };
    double s = asShown(typedSeconds(typed.startTime, task.startSec), task.startSec);
    double e = asShown(typedSeconds(typed.endTime, task.endSec), task.endSec);
    const auto notATime = [&](const QString &text) {
        range.problems << QCoreApplication::translate(
                              "OutputOverrides",
                              "\"%1\" is not a time: type it as hours:minutes:seconds, such as 00:01:30.5.")
                              .arg(text);
    };
    if (s == -1) {
        if (!typed.startTime.isEmpty())
            notATime(typed.startTime);
        s = task.startSec;
    }
    if (e == -1) {
        if (!typed.endTime.isEmpty())
            notATime(typed.endTime);
        e = task.endSec;
    }
    const bool lengthKnown = task.lengthSec > 0;
    if (e != task.endSec && lengthKnown && e > task.lengthSec + EndSlackSec) {
        range.problems << QCoreApplication::translate("OutputOverrides",
                                                      "The end time %1 is past the end of the input, which is %2 long.")
                              .arg(secondsToTimeText(e), shownTime(task.lengthSec));
        e = task.endSec;
    } else if (lengthKnown && e > task.lengthSec && e != task.endSec) {
        e = task.lengthSec;
    }
    if (!(s >= 0 && s < e && s < task.lengthSec)) {
        if (s != task.startSec)
            range.problems << (s >= task.lengthSec && lengthKnown
                                   ? QCoreApplication::translate(
                                         "OutputOverrides", "The start time %1 is not before the end of the input (%2).")
                                         .arg(secondsToTimeText(s), shownTime(task.lengthSec))
                                   : QCoreApplication::translate("OutputOverrides",
                                                                 "The start time %1 is not before the end time.")
                                         .arg(secondsToTimeText(s)));
        s = task.startSec;
    }
    if (!(e > 0 && e > s)) {
        if (e != task.endSec)
            range.problems << QCoreApplication::translate("OutputOverrides",
                                                          "The end time %1 is not after the start time.")
                                  .arg(secondsToTimeText(e));
        e = task.endSec;
    }
    range.startSec = s;
    range.endSec = e;
    return range;
}

} // namespace

OverrideValues overrideDisplay(const Task &task, const QString &currentExt)
{
    return {task.newName + outputExtension(task, currentExt), shownTime(task.startSec), shownTime(task.endSec)};
}

QString newFilenameProblem(const QString &typed, const QString &currentExt)
{
    // A blank base would write a hidden file named after the extension.
    if (splitTypedName(typed).base.trimmed().isEmpty())
        return QCoreApplication::translate("OutputOverrides",
                                           "The new file name cannot be empty or blank: type a name for the output.");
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
    // The base goes out with the typed extension, or with the profile's when
    // none was typed.
    const TypedName name = splitTypedName(typed);
    const qsizetype bytes =
        name.base.toUtf8().size() + (name.ext.isEmpty() ? currentExt : name.ext).toUtf8().size();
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
        const TypedName name = splitTypedName(typed.newFilename);
        out.newName = name.base;
        // The profile's own type is no choice of the user's: the output
        // follows the profile the batch runs with.
        out.newExt = asciiLower(name.ext) == asciiLower(currentExt) ? QString() : name.ext;
    }

    const TypedRange range = checkRange(task, typed);
    out.startSec = range.startSec;
    out.endSec = range.endSec;
    return out;
}

QString timeProblem(const Task &task, const OverrideValues &typed)
{
    return checkRange(task, typed).problems.join(QLatin1Char('\n'));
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
