/*
 * Builds a newly added input's list record from its probe; the clip starts out as the whole probed
 * range.
 */
#include "tasks/NewTask.h"

#include "platform/PathText.h"

ltvItemData NewTaskRecord(const QString &path, const ProbeResult &probe, const QString &currentExt)
{
    ltvItemData r;
    r.InputFile = path;
    r.Length = probe.ProbeLength;
    r.Size = probe.ProbeSize;
    // Any probe error text, whatever it says, marks the input Unreadable.
    r.Status = probe.ProbeError.isEmpty() ? TaskStatus::Added : TaskStatus::Unreadable;
    r.NewFilename = RemoveFileExt(FileNamePart(path));
    r.NewExt = currentExt;
    r.FullStart = probe.ProbeStart;
    r.FullEnd = probe.ProbeEnd;
    r.ClipLength = probe.ProbeLength;
    r.StartTime = probe.ProbeStart;
    r.EndTime = probe.ProbeEnd;
    return r;
}
