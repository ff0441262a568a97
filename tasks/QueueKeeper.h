#pragma once

#include "tasks/TaskQueueFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

class QTimer;
class TaskListModel;

// Keeps the task list in a queue file across runs and crashes: restore()
// puts the kept tasks back, and from then on every change of the list
// (rows added, removed or moved, a task's fields) is written within
// SaveDelayMs, one write for a burst of changes. The file is written on a
// thread of its own: a long list takes a while to write, and the window
// must not wait for it.
class QueueKeeper final : public QObject
{
    Q_OBJECT
public:
    static constexpr int SaveDelayMs = 300;

    QueueKeeper(TaskListModel *tasks, TaskQueueFile file, QObject *parent = nullptr);
    // Waits for a write under way; a change still waiting is dropped (see
    // flush).
    ~QueueKeeper() override;

    struct Restored {
        // Kept tasks whose length was never learned; they want a probe.
        QList<quint64> toProbe;
        // For the user when the file could not be read; empty otherwise.
        QString message;
    };
    // Appends the kept tasks to the list, before anything else is added,
    // and starts keeping it. A task that was converting when the program
    // ended comes back stopped; one whose input is gone comes back
    // Unreadable, unless it was already complete. A file that cannot be read
    // is set aside, never overwritten; when even that fails, the list is not
    // kept in this run.
    Restored restore();
    // Writes a change still waiting for its turn now, and returns once it
    // is on disk (the window is going).
    void flush();
    bool isKeeping() const { return m_keeping; }
    QString path() const { return m_file.path(); }

signals:
    // A write failed; reported once until a write succeeds again.
    void saveFailed(const QString &message);

private:
    void changed();
    void save();
    QList<Task> listNow() const;
    void written(int sequence, const QString &error);
    void report(const QString &error);

    TaskListModel *m_tasks;
    TaskQueueFile m_file;
    QTimer *m_saveTimer;
    bool m_keeping = false;
    bool m_failing = false;
    // One write at a time; a change meanwhile is written after it.
    QThreadPool m_writer;
    bool m_writing = false;
    bool m_changedWhileWriting = false;
    // Tells the report of a write that flush has overtaken from a current one.
    int m_sequence = 0;
};
