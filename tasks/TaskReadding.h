#pragma once

#include <QList>
#include <QString>

class TaskListModel;

// What adding a file that the list already holds did to its task.
struct Readding {
    // The task is back in line; 0 when the list held no task of that file
    // or its task was still waiting or converting (it is not added twice).
    quint64 putBack = 0;
    // The task wants a probe before it can run (its length is not known).
    bool wantsProbe = false;
};

// A file added again after its task has run (Complete, with warnings or not,
// Failed, Stopped or Unreadable) is a file the user wants converted again:
// its task goes back to Waiting with its name, typed extension and range
// kept, its failure forgotten; the output's extension follows the batch's
// profile unless the user typed one. A task of that file that still waits or
// converts leaves everything as it is.
Readding readdInput(TaskListModel &tasks, const QString &inputPath);

// Removes every finished task (Complete, with warnings or not) and returns
// how many went.
int removeCompletedTasks(TaskListModel &tasks);
