/*
 * Turns the task list into the work a batch does and turns a job's outcome back into a task
 * status. planBatch walks the rows in order and sorts each task into a job, an Unreadable input to
 * pass by, or a finished task whose paths must be kept; batchJob and outputBaseName build each
 * job's names. allTasksComplete and nothingToConvert only read statuses. convertAgain rewrites the
 * chosen rows through the model's updateTask and returns the ids that still need a probe before a
 * batch can run them.
 */
#include "tasks/TaskJobs.h"

#include "platform/PathText.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

// The task's output base name held to the limit a typed name is held to: a
// name taken from a long input name is cut, at a whole character, so that
// the output, numbered or not, still fits the file system.
QString outputBaseName(const Task &task, const QString &extension)
{
    // room is the byte budget left after the longer of the typed and the profile's extension, so
    // the name fits whichever one ends up on the file: if NewFilenameMaxBytes were 100, ".mp4"
    // would leave 96 bytes.
    const qsizetype room =
        NewFilenameMaxBytes - std::max(task.newExt.toUtf8().size(), extension.toUtf8().size());
    QByteArray bytes = task.newName.toUtf8();
    if (bytes.size() <= room)
        return task.newName;
    // room is negative when the extensions alone pass the limit; the cut is then 0 and the name
    // becomes empty.
    qsizetype cut = std::max<qsizetype>(room, 0);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so stepping back over them puts the
    // cut at a character's start: for "é" as C3 A9 with the cut on A9, it moves back to C3 and the
    // whole "é" is dropped.
    while (cut > 0 && (uchar(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return QString::fromUtf8(bytes);
}

} // namespace

BatchJob batchJob(const Task &task, int number, const QString &outputDir, const QString &extension,
                  const QStringList &profileArguments)
{
    BatchJob job;
    job.id = task.id;
    job.inputPath = task.inputPath;
    job.outputDir = ensureTrailingSeparator(outputDir);
    job.newName = outputBaseName(task, extension);
    job.newExt = task.newExt;
    job.extension = extension;
    job.number = number;
    job.startSec = task.startSec;
    job.clipLengthSec = task.clipLengthSec();
    job.seeks = task.startsLate();
    job.cuts = task.isCut();
    job.profileArguments = profileArguments;
    job.streams = task.streams;
    job.streamsKnown = task.streamsKnown;
    return job;
}

BatchPlan planBatch(const TaskListModel &tasks, const QString &outputDir, const QString &extension,
                    const QStringList &profileArguments)
{
    BatchPlan plan;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        // task(row) returns a copy, so the plan holds values of its own.
        const Task task = tasks.task(row);
        // The encoder has already refused this input.
        if (task.status == TaskStatus::Unreadable)
            plan.passedInputs << task.inputPath;
        else if (isFinished(task.status))
            plan.keptPaths << task.inputPath
                           << ensureTrailingSeparator(outputDir) + outputBaseName(task, outputExtension(task, extension))
                                  + outputExtension(task, extension);
        else
            plan.jobs << batchJob(task, row + 1, outputDir, extension, profileArguments);
    }
    return plan;
}

bool allTasksComplete(const TaskListModel &tasks)
{
    for (int row = 0; row < tasks.taskCount(); ++row) {
        if (!isFinished(tasks.task(row).status))
            return false;
    }
    // The count test makes an empty list false, which the loop alone would leave true.
    return tasks.taskCount() > 0;
}

bool nothingToConvert(const TaskListModel &tasks)
{
    bool converted = false;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        const TaskStatus status = tasks.task(row).status;
        // A Ready, Converting, Stopped or Failed task means a batch still has work.
        if (!isFinished(status) && status != TaskStatus::Unreadable)
            return false;
        converted = converted || isFinished(status);
    }
    // Stays false for an empty list and for a list holding only Unreadable tasks.
    return converted;
}

QString inputGoneDetail()
{
    return QCoreApplication::translate("TaskJobs", "The input file no longer exists.");
}

QList<quint64> convertAgain(TaskListModel &tasks, const QList<int> &rows)
{
    QList<quint64> toProbe;
    for (int row : rows) {
        Task task = tasks.task(row);
        // A row outside the list gives a task with id 0, which is skipped.
        if (task.id == 0)
            continue;
        if (QFileInfo::exists(task.inputPath)) {
            task.status = TaskStatus::Ready;
            task.failureDetail.clear();
            // A negative length means not known, so the task is listed for a probe before it can
            // run.
            if (task.lengthSec < 0)
                toProbe << task.id;
        } else {
            task.status = TaskStatus::Unreadable;
            task.failureDetail = inputGoneDetail();
        }
        tasks.updateTask(task);
    }
    return toProbe;
}

TaskStatus taskStatusFor(JobResult result)
{
    switch (result) {
    case JobResult::Complete: return TaskStatus::Complete;
    case JobResult::CompleteWithWarnings: return TaskStatus::CompleteWithWarnings;
    case JobResult::Failed: return TaskStatus::Failed;
    case JobResult::Stopped: return TaskStatus::Stopped;
    // A job that never started leaves its task waiting for the next batch.
    case JobResult::NotStarted: return TaskStatus::Ready;
    }
    // Reached only for a value outside JobResult's enumerators, which is shown as a failure.
    return TaskStatus::Failed;
}
