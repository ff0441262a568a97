#include "tasks/TaskJobs.h"

#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QFileInfo>

BatchJob batchJob(const Task &task, int number, const QString &outputDir, const QString &extension,
                  const QString &argumentString)
{
    BatchJob job;
    job.id = task.id;
    job.inputPath = task.inputPath;
    job.outputDir = ensureTrailingSeparator(outputDir);
    job.newName = task.newName;
    job.newExt = task.newExt;
    job.extension = extension;
    job.number = number;
    job.startSec = task.startSec;
    job.clipLengthSec = task.clipLengthSec();
    job.seeks = task.startsLate();
    job.cuts = task.isCut();
    job.argumentString = argumentString;
    job.streams = task.streams;
    job.streamsKnown = task.streamsKnown;
    return job;
}

BatchPlan planBatch(const TaskListModel &tasks, const QString &outputDir, const QString &extension,
                    const QString &argumentString)
{
    BatchPlan plan;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        const Task task = tasks.task(row);
        // The encoder has already refused this input.
        if (task.status == TaskStatus::Unreadable)
            plan.passedInputs << task.inputPath;
        else if (task.status == TaskStatus::Complete)
            plan.keptPaths << task.inputPath
                           << ensureTrailingSeparator(outputDir) + task.newName + extension;
        else
            plan.jobs << batchJob(task, row + 1, outputDir, extension, argumentString);
    }
    return plan;
}

bool allTasksComplete(const TaskListModel &tasks)
{
    for (int row = 0; row < tasks.taskCount(); ++row) {
        if (tasks.task(row).status != TaskStatus::Complete)
            return false;
    }
    return tasks.taskCount() > 0;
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
        if (task.id == 0)
            continue;
        if (QFileInfo::exists(task.inputPath)) {
            task.status = TaskStatus::Ready;
            task.failureDetail.clear();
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
    case JobResult::Failed: return TaskStatus::Failed;
    case JobResult::Stopped: return TaskStatus::Stopped;
    }
    return TaskStatus::Failed;
}
