#pragma once

// Shared by the batch runner tests: tasks as the add operation makes them,
// live settings, and a look at this process's children.

#include "engine/BatchRunner.h"
#include "engine/BatchSettings.h"
#include "engine/TimeText.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include "ProbedTask.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>

namespace BatchTest {

using Settings = BatchSettingsSnapshot;

// A task over input whose whole length is `length`; start and end default to
// the whole input.
inline int AddTask(TaskListModel &model, const QString &input, const QString &length,
                   const QString &start = QStringLiteral("00:00:00.0"), QString end = QString())
{
    if (end.isEmpty())
        end = length;
    Task task = TestSupport::probedTask(input, TaskStatus::Ready, timeTextToSeconds(length));
    task.id = model.appendTask(input);
    task.startSec = timeTextToSeconds(start);
    task.endSec = timeTextToSeconds(end);
    model.updateTask(task);
    return model.rowOfTask(task.id);
}

// The jobs of every task in the list, as Start makes them.
inline QList<BatchJob> Jobs(const TaskListModel &model, const QString &outputDir,
                            const QString &arguments = QString())
{
    return planBatch(model, outputDir, QStringLiteral(".mp4"), TestSupport::Words(arguments)).jobs;
}

// Brings the runner's reports into the list, as the window does.
inline void FollowReports(BatchRunner &runner, TaskListModel &model)
{
    QObject::connect(&runner, &BatchRunner::jobStarted, &model,
                     [&model](quint64 id) { model.setStatus(id, TaskStatus::Converting); });
    QObject::connect(&runner, &BatchRunner::jobFinished, &model,
                     [&model](quint64 id, JobResult result, const QString &detail) {
                         model.setStatus(id, taskStatusFor(result), detail);
                     });
}

inline QStringList Statuses(const TaskListModel &model)
{
    QStringList statuses;
    for (int row = 0; row < model.taskCount(); ++row)
        statuses << taskStatusText(model.task(row).status);
    return statuses;
}

inline QString Detail(const TaskListModel &model, int row)
{
    return model.task(row).failureDetail;
}

// Every entry of dir, hidden ones included, sorted.
inline QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Processes whose parent is this one, reaped or not.
inline int ChildProcesses()
{
    return TestSupport::childProcessCount(true);
}

} // namespace BatchTest
