#include "tasks/TaskMoves.h"

#include "tasks/TaskListModel.h"

namespace {

QList<bool> OnePerRow(QList<bool> selected, int count)
{
    selected.resize(count, false);
    return selected;
}

} // namespace

QList<bool> MoveTasksUp(TaskListModel &model, QList<bool> selected)
{
    const int count = model.TaskCount();
    selected = OnePerRow(std::move(selected), count);
    for (int i = 1; i < count; ++i) {
        if (!selected.at(i))
            continue;
        model.SwapTasks(i - 1, i);
        selected[i - 1] = true;
        selected[i] = false;
    }
    return selected;
}

QList<bool> MoveTasksDown(TaskListModel &model, QList<bool> selected)
{
    const int count = model.TaskCount();
    selected = OnePerRow(std::move(selected), count);
    for (int i = count - 2; i >= 0; --i) {
        if (!selected.at(i))
            continue;
        model.SwapTasks(i, i + 1);
        selected[i + 1] = true;
        selected[i] = false;
    }
    return selected;
}
