#include "tasks/TaskJobs.h"

#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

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
        else
            plan.jobs << batchJob(task, row + 1, outputDir, extension, argumentString);
    }
    return plan;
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
