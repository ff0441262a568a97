#pragma once

#include "platform/Result.h"
#include "tasks/Task.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The task list as it is kept between runs: a small JSON file (its format is
// described in the README). Reading never changes the file; writing replaces
// it whole, through a temporary file renamed over it, so a crash leaves
// either the old list or the new one, never a mix.
class TaskQueueFile final
{
public:
    enum class Outcome { Missing, Read, Unreadable };
    struct Contents {
        Outcome outcome = Outcome::Missing;
        QList<Task> tasks;  // ids are 0: the list gives new ones
        QString reason;     // why it is Unreadable
    };

    // Far beyond any list a user builds (100,000 tasks take some 25 MB), and
    // still read within seconds.
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;

    explicit TaskQueueFile(QString path) : m_path(std::move(path)) {}

    // The user's data folder + "/kelvane/queue.json".
    static QString defaultPath();

    QString path() const { return m_path; }
    // Never waits and never reads without end: anything at the path but a
    // regular file of at most MaxBytes (a symbolic link, a named pipe, a
    // device) is Unreadable, with the reason.
    Contents read() const;
    // On failure the old file is intact. A symbolic link at the path is
    // refused, never written through.
    Result<void> write(const QList<Task> &tasks) const;
    // Renames the file (or whatever has its name) to
    // "<name>.unreadable-<date and time>", counting on when that is taken.
    // Returns the new path.
    Result<QString> setAside() const;

    static QByteArray encode(const QList<Task> &tasks);
    static Result<QList<Task>> decode(const QByteArray &bytes);

private:
    QString m_path;
};
