#pragma once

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

    explicit TaskQueueFile(QString path) : m_path(std::move(path)) {}

    // The user's data folder + "/kelvane/queue.json".
    static QString defaultPath();

    QString path() const { return m_path; }
    Contents read() const;
    // Empty on success, otherwise the reason (the old file is then intact).
    QString write(const QList<Task> &tasks) const;
    // Renames the file (or whatever has its name) to
    // "<name>.unreadable-<date and time>", counting on when that is taken.
    // Returns the new path, or empty with the reason in *error.
    QString setAside(QString *error) const;

    static QByteArray encode(const QList<Task> &tasks);
    // Empty reason on success.
    static QList<Task> decode(const QByteArray &bytes, QString *reason);

private:
    QString m_path;
};
