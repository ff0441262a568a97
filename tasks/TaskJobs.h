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
    // What the finished tasks (Complete, with warnings or not) left out of the batch hold: their inputs and
    // the outputs they would be given now. No output of this batch may
    // replace those either, but they are no failure.
    QStringList keptPaths;
};

// The job for task, the number-th task of its list (from 1), written into
// outputDir with the profile's extension and arguments.
BatchJob batchJob(const Task &task, int number, const QString &outputDir, const QString &extension,
                  const QStringList &profileArguments);

// A job for every task of the list but the finished and the Unreadable ones,
// in list order.
BatchPlan planBatch(const TaskListModel &tasks, const QString &outputDir, const QString &extension,
                    const QStringList &profileArguments);

// Whether the list holds tasks and every one of them is finished.
bool allTasksComplete(const TaskListModel &tasks);
// Whether none of the tasks is left for a batch, each being finished or
// Unreadable, and at least one was converted. A list of nothing but
// Unreadable inputs is not "already converted": a batch runs and reports
// each of them failed, with the encoder's reason.
bool nothingToConvert(const TaskListModel &tasks);

// The detail of a task whose input file has gone since it was added.
QString inputGoneDetail();

// Marks the tasks of these rows to be converted by the next batch: back to
// waiting, their failure detail gone. A task whose input no longer exists
// becomes Unreadable instead, saying so. Returns the ids of the tasks whose
// length is not known, which want a probe before they can run.
QList<quint64> convertAgain(TaskListModel &tasks, const QList<int> &rows);

// The status a task shows once its job ended so.
TaskStatus taskStatusFor(JobResult result);
