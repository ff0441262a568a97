#pragma once

// Shared by the batch runner tests: tasks as the add operation makes them,
// live settings, and a look at this process's children.

#include "engine/BatchRunner.h"
#include "engine/BatchSettings.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <unistd.h>

namespace BatchTest {

struct Settings final : BatchSettings {
    bool rename = false, openDir = false, exit = false, turnOff = false;
    bool RenameExisting() const override { return rename; }
    bool AutoOpenDir() const override { return openDir; }
    bool AutoExit() const override { return exit; }
    bool AutoTurnOff() const override { return turnOff; }
};

// A task over input whose whole length is `length`; start and end default to
// the whole input.
inline int AddTask(TaskListModel &model, const QString &input, const QString &length,
                   const QString &start = QStringLiteral("00:00:00.0"), QString end = QString())
{
    if (end.isEmpty())
        end = length;
    ltvItemData task;
    task.InputFile = input;
    task.Length = length;
    task.Size = QStringLiteral(" 160x120");
    task.Status = QStringLiteral("OK");
    task.NewFilename = RemoveFileExt(FileNamePart(input));
    task.NewExt = QStringLiteral(".mp4");
    task.FullStart = QStringLiteral("00:00:00.0");
    task.FullEnd = length;
    task.StartTime = start;
    task.EndTime = end;
    task.ClipLength = end == length && start == task.FullStart
                          ? length
                          : SecondsToTimeText(TimeTextToSeconds(end) - TimeTextToSeconds(start));
    const int row = model.AppendTask(input);
    model.WriteTask(row, -2, task);
    return row;
}

inline QStringList Statuses(const TaskListModel &model)
{
    QStringList statuses;
    for (int row = 0; row < model.TaskCount(); ++row) {
        ltvItemData task;
        model.ReadTask(row, 2, task);
        statuses << task.Status;
    }
    return statuses;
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
    int count = 0;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so count
        // from the last ")".
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self.toLatin1())
            ++count;
    }
    return count;
}

} // namespace BatchTest
