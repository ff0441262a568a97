#pragma once

#include "engine/BatchJob.h"
#include "tasks/Task.h"

#include <QList>
#include <QStringList>

class TaskListModel;

// What a batch does with the task list, taken when Start is pressed.
struct BatchPlan {
    QList<BatchJob> jobs;  // one per task the encoder can read, in list order
    // The inputs of the tasks passed by as Unreadable: no output may replace
    // them either. They count among the failed tasks of the batch.
    QStringList passedInputs;
};

// The job for task, the number-th task of its list (from 1), written into
// outputDir with the profile's extension and argument string.
BatchJob batchJob(const Task &task, int number, const QString &outputDir, const QString &extension,
                  const QString &argumentString);

// A job for every task of the list but the Unreadable ones.
BatchPlan planBatch(const TaskListModel &tasks, const QString &outputDir, const QString &extension,
                    const QString &argumentString);

// The status a task shows once its job ended so.
TaskStatus taskStatusFor(JobResult result);
