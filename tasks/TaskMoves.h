#pragma once

#include <QList>

class TaskListModel;

// Move Up / Move Down on the selected tasks. `selected` holds one flag per
// row (missing flags count as not selected); the result is the selection
// after the move, one flag per row, for the view to apply.
//
// Each selected row exchanges places with its neighbour, walking away from
// the edge it moves towards, so a block of adjacent selected rows moves as a
// block. A row at the edge stays, but a selected row behind it still swaps
// into its place and takes the selection from it.
QList<bool> moveTasksUp(TaskListModel &model, QList<bool> selected);
QList<bool> moveTasksDown(TaskListModel &model, QList<bool> selected);
