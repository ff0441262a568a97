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
    // PartlyRead: a damaged file (cut short, or with damaged tasks) whose
    // readable tasks are in tasks; reason says what was lost.
    enum class Outcome { Missing, Read, Unreadable, PartlyRead };
    struct Contents {
        Outcome outcome = Outcome::Missing;
        QList<Task> tasks;  // ids are 0: the list gives new ones
        QString reason;     // why it is Unreadable or PartlyRead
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
    // Fails only when nothing can be read; a damaged task is passed by and
    // counted in *damaged, and a file cut short (as a full disk or a crash
    // of the machine may leave one written elsewhere) gives the tasks before
    // the cut, *truncated then being true.
    static Result<QList<Task>> decode(const QByteArray &bytes, int *damaged = nullptr, bool *truncated = nullptr);

private:
    QString m_path;
};
