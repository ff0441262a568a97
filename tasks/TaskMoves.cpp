/*
 * Moves the rows a selection marks one place up or down, each by TaskListModel::swapTasks with its
 * neighbour, and returns the marks shifted with them. moveTasksUp walks from the top,
 * moveTasksDown from the bottom.
 */
#include "tasks/TaskMoves.h"

#include "tasks/TaskListModel.h"

namespace {

QList<bool> onePerRow(QList<bool> selected, int count)
{
    // Padded with false or cut to the row count, so every row has a mark and indexing stays in
    // range.
    selected.resize(count, false);
    return selected;
}

} // namespace

QList<bool> moveTasksUp(TaskListModel &model, QList<bool> selected)
{
    const int count = model.taskCount();
    selected = onePerRow(std::move(selected), count);
    // Row 0 has no row above it, so the walk starts at 1 and a marked top row stays where it is.
    for (int i = 1; i < count; ++i) {
        if (!selected.at(i))
            continue;
        model.swapTasks(i - 1, i);
        selected[i - 1] = true;
        selected[i] = false;
    }
    return selected;
}

QList<bool> moveTasksDown(TaskListModel &model, QList<bool> selected)
{
    const int count = model.taskCount();
    selected = onePerRow(std::move(selected), count);
    // The last row has nothing below it, so the walk starts one row above it and a marked bottom
    // row stays put.
    for (int i = count - 2; i >= 0; --i) {
        if (!selected.at(i))
            continue;
        model.swapTasks(i, i + 1);
        selected[i + 1] = true;
        selected[i] = false;
    }
    return selected;
}
