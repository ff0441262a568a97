#include "tasks/OutputOverrides.h"

#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

#include <algorithm>

OverrideValues OverrideDisplay(const ltvItemData &r, const QString &currentExt)
{
    return {r.NewFilename + currentExt, r.StartTime, r.EndTime};
}

QString NewFilenameProblem(const QString &typed, const QString &currentExt)
{
    if (typed.contains(QLatin1Char('/')))
        return QStringLiteral("The new file name cannot contain \"/\": the output always goes into the output folder.");
    const bool hasControl = std::any_of(typed.cbegin(), typed.cend(),
                                        [](QChar c) { return c.category() == QChar::Other_Control; });
    if (hasControl)
        return QStringLiteral("The new file name cannot contain control characters such as a line break or a tab.");
    if (typed == QLatin1String(".") || typed == QLatin1String(".."))
        return QStringLiteral("The new file name cannot be \".\" or \"..\": those name folders, not files.");
    // The batch writes the base with the profile's extension, or with the
    // typed one when it numbers the name; either must fit.
    const qsizetype bytes = RemoveFileExt(typed).toUtf8().size()
                            + std::max(FileExtPart(typed).toUtf8().size(), currentExt.toUtf8().size());
    if (bytes > NewFilenameMaxBytes)
        return QStringLiteral("The new file name is too long for the file system: with its extension it takes "
                              "%1 bytes, and at most %2 fit.")
            .arg(bytes)
            .arg(NewFilenameMaxBytes);
    return {};
}

ltvItemData ValidateOverrides(const ltvItemData &r, const OverrideValues &typed, const QString &currentExt)
{
    ltvItemData out = r;
    if (NewFilenameProblem(typed.NewFilename, currentExt).isEmpty()) {
        out.NewFilename = RemoveFileExt(typed.NewFilename);
        out.NewExt = FileExtPart(typed.NewFilename);
    }

    double s = TimeTextToSeconds(typed.StartTime);
    double e = TimeTextToSeconds(typed.EndTime);
    if (s == -1)
        s = r.StartSec;
    if (e == -1)
        e = r.EndSec;
    if (!(s >= 0 && s < e && s < r.FullEndSec))
        s = r.StartSec;
    if (!(e > 0 && e > s && e > r.FullStartSec))
        e = r.EndSec;

    // Rewriting an unchanged time in our shorter form would move it (83.45 s
    // becomes 83.4 s) and cut the end off the next conversion.
    const bool startMoved = s != r.StartSec;
    const bool endMoved = e != r.EndSec;
    if (startMoved)
        out.StartTime = SecondsToTimeText(s);
    if (endMoved)
        out.EndTime = SecondsToTimeText(e);
    if (startMoved || endMoved)
        out.ClipLength = SecondsToTimeText(e - s);
    out.StartSec = s;
    out.EndSec = e;
    out.ClipLengthSec = TimeTextToSeconds(out.ClipLength);
    return out;
}

int StoreOverrides(TaskListModel &model, const QList<int> &selectedRows, const OverrideValues &typed,
                   const QString &currentExt)
{
    int first = -1;
    for (int row : selectedRows) {
        if (row >= 0 && row < model.TaskCount() && (first < 0 || row < first))
            first = row;
    }
    if (first < 0)
        return -1;
    ltvItemData r;
    model.ReadTask(first, -2, r);
    const ltvItemData updated = ValidateOverrides(r, typed, currentExt);
    for (int selector : {3, 4, 7, 8, 9})
        model.WriteTask(first, selector, updated);
    return first;
}
