/*
 * Handles a file added again that the list already holds, and the removal of finished tasks.
 */
#include "tasks/TaskReadding.h"

#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

Readding readdInput(TaskListModel &tasks, const QString &inputPath)
{
    if (!tasks.containsInput(inputPath))
        return {};
    // The first row of that file is used, but only once every row of it is checked: any waiting or
    // converting row of the same file stops the whole readding.
    int done = -1;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        const Task task = tasks.task(row);
        if (task.inputPath != inputPath)
            continue;
        if (task.status == TaskStatus::Ready || task.status == TaskStatus::Converting)
            return {};
        if (done < 0)
            done = row;
    }
    if (done < 0)
        return {};
    // The id is taken before convertAgain so that the task is found again by id, not by row.
    const quint64 id = tasks.taskId(done);
    const QList<quint64> toProbe = convertAgain(tasks, {done});
    Task task = tasks.taskById(id);
    // What the last run left out of its output says nothing of the next one.
    task.outputNotes.clear();
    tasks.updateTask(task);
    // A task that neither went back to Ready nor needs a probe reports 0.
    return {.putBack = task.status == TaskStatus::Ready || !toProbe.isEmpty() ? id : 0,
            .wantsProbe = !toProbe.isEmpty()};
}

int removeCompletedTasks(TaskListModel &tasks)
{
    QList<int> rows;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        if (isFinished(tasks.task(row).status))
            rows << row;
    }
    // Rows go in ascending order in one call.
    tasks.removeTasks(rows);
    return int(rows.size());
}
