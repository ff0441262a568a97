// The kept task list: how long one write of the whole queue file takes
// (encode, write, sync, rename) and one read, for lists of N tasks. A write
// follows every burst of changes, on a thread of its own; the read is what
// a start costs. The copy of the list handed to that thread is the only
// part the window waits for.
// Usage: queue [N...]   (default 200 2000 20000)
#include "tasks/TaskListModel.h"
#include "tasks/TaskQueueFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {200, 2000, 20000};
    QTemporaryDir dir;
    const TaskQueueFile file(dir.filePath(QStringLiteral("queue.json")));
    std::printf("%8s %10s %14s %14s %14s\n", "tasks", "file KiB", "copy ms (med)", "write ms (med)",
                "read ms (med)");
    for (int n : sizes) {
        QList<Task> tasks;
        for (int i = 0; i < n; ++i) {
            Task task = newTask(QStringLiteral("/home/someone/Videos/holiday %1/clip-%2.avi").arg(i / 100).arg(i),
                                QStringLiteral(".mp4"));
            task.lengthSec = 83.45 + i;
            task.frameSize = QStringLiteral("1920x1080");
            task.startSec = 0;
            task.endSec = task.lengthSec;
            tasks << task;
        }
        TaskListModel model;
        for (const Task &task : std::as_const(tasks))
            model.appendTask(task);
        QList<qint64> copies, writes, reads;
        for (int round = 0; round < 7; ++round) {
            QElapsedTimer clock;
            clock.start();
            QList<Task> copy;
            copy.reserve(model.taskCount());
            for (int row = 0; row < model.taskCount(); ++row)
                copy.append(model.task(row));
            copies << clock.nsecsElapsed() / 1000;
            clock.restart();
            if (!file.write(tasks).ok())
                return 1;
            writes << clock.nsecsElapsed() / 1000;
            clock.restart();
            if (file.read().tasks.size() != n)
                return 1;
            reads << clock.nsecsElapsed() / 1000;
        }
        std::sort(copies.begin(), copies.end());
        std::sort(writes.begin(), writes.end());
        std::sort(reads.begin(), reads.end());
        std::printf("%8d %10lld %14.1f %14.1f %14.1f\n", n, QFileInfo(file.path()).size() / 1024,
                    copies.at(3) / 1000.0, writes.at(3) / 1000.0, reads.at(3) / 1000.0);
    }
    return 0;
}
