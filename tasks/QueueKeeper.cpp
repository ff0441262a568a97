/*
 * Puts the task list kept from an earlier run back into the model, then writes the list to the
 * queue file after each burst of model changes. restore() must come first: only once it has
 * appended the kept tasks are the model's change signals connected to changed(), whose single-shot
 * timer leads to save(). save() hands a copy of the list to a one-thread pool, and its result
 * returns as a queued call to written(). flush() writes on the calling thread and overtakes any
 * write still under way.
 */
#include "tasks/QueueKeeper.h"

#include "engine/OutputNaming.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// What a task kept from an earlier run is now.
void comeBack(Task &task)
{
    // Its encoder died with the program; nothing of its output was kept,
    // and what it had written goes.
    if (task.status == TaskStatus::Converting) {
        task.status = TaskStatus::Stopped;
        removeLeftPartialOutput(task.partialPath);
    }
    // Cleared for every task, so no restored task still points at a partial output.
    task.partialPath.clear();
    // A finished task keeps its status even with its input gone, and an Unreadable one keeps its
    // own detail.
    if (!isFinished(task.status) && task.status != TaskStatus::Unreadable
        && !QFileInfo::exists(task.inputPath)) {
        task.status = TaskStatus::Unreadable;
        task.failureDetail = inputGoneDetail();
    }
}

} // namespace

QueueKeeper::QueueKeeper(TaskListModel *tasks, TaskQueueFile file, QObject *parent)
    : QObject(parent), m_tasks(tasks), m_file(std::move(file)), m_saveTimer(new QTimer(this))
{
    // Not restarted by later changes: a steady stream of them (a large
    // folder being probed) still reaches the file within the delay.
    m_saveTimer->setSingleShot(true);
    m_saveTimer->setInterval(SaveDelayMs);
    connect(m_saveTimer, &QTimer::timeout, this, &QueueKeeper::save);
    m_writer.setMaxThreadCount(1);
}

QueueKeeper::~QueueKeeper()
{
    // Its report is then only a posted event, which goes with this object.
    m_writer.waitForDone();
}

QueueKeeper::Restored QueueKeeper::restore()
{
    Restored restored;
    const TaskQueueFile::Contents contents = m_file.read();
    if (contents.outcome == TaskQueueFile::Outcome::PartlyRead) {
        // The next write would replace what could not be read.
        const Result<QString> aside = m_file.setAside();
        // On failure the readable tasks come back, but keeping never starts and no signal is
        // connected, so this run never writes the file.
        if (!aside) {
            restored.message = tr("The task list kept from the last run (\"%1\") could only be read in part: %2, "
                                  "and %3.\nThe tasks that could be read are back, but the list is not kept in "
                                  "this run, so that file stays as it is.")
                                   .arg(m_file.path(), contents.reason, aside.reason());
            for (const Task &task : contents.tasks) {
                Task back = task;
                comeBack(back);
                const quint64 id = m_tasks->appendTask(back);
                // A negative length means it was never probed; an Unreadable task is not probed
                // again.
                if (back.lengthSec < 0 && back.status != TaskStatus::Unreadable)
                    restored.toProbe.append(id);
            }
            return restored;
        }
        restored.message = tr("The task list kept from the last run (\"%1\") could only be read in part: %2.\n"
                              "The tasks that could be read are back; the file has been kept as \"%3\".")
                               .arg(m_file.path(), contents.reason, *aside);
    }
    if (contents.outcome == TaskQueueFile::Outcome::Unreadable) {
        const Result<QString> aside = m_file.setAside();
        if (!aside) {
            restored.message = tr("The task list kept from the last run (\"%1\") could not be read: %2, and %3.\n"
                                  "The task list is not kept in this run, so that file stays as it is.")
                                   .arg(m_file.path(), contents.reason, aside.reason());
            return restored;
        }
        restored.message = tr("The task list kept from the last run (\"%1\") could not be read: %2.\n"
                              "It has been kept as \"%3\", and the list starts empty.")
                               .arg(m_file.path(), contents.reason, *aside);
    }
    bool altered = false;
    for (Task task : contents.tasks) {
        const Task kept = task;
        comeBack(task);
        // Only a task that comeBack changed marks the list altered, which forces a write below.
        altered = altered || !(task == kept);
        const quint64 id = m_tasks->appendTask(task);
        if (task.lengthSec < 0 && task.status != TaskStatus::Unreadable)
            restored.toProbe.append(id);
    }

    // Connected only after the appends, so restoring tasks does not itself count as a change.
    m_keeping = true;
    connect(m_tasks, &QAbstractItemModel::rowsInserted, this, &QueueKeeper::changed);
    connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, &QueueKeeper::changed);
    connect(m_tasks, &QAbstractItemModel::rowsMoved, this, &QueueKeeper::changed);
    connect(m_tasks, &QAbstractItemModel::dataChanged, this, &QueueKeeper::changed);
    connect(m_tasks, &QAbstractItemModel::modelReset, this, &QueueKeeper::changed);
    connect(m_tasks, &QAbstractItemModel::layoutChanged, this, &QueueKeeper::changed);
    // A file set aside leaves nothing at the path until the list is written.
    if (altered || contents.outcome == TaskQueueFile::Outcome::PartlyRead)
        changed();
    return restored;
}

void QueueKeeper::changed()
{
    if (!m_saveTimer->isActive())
        m_saveTimer->start();
}

void QueueKeeper::flush()
{
    // No pending change and no write under way: the file already holds the list.
    if (!m_saveTimer->isActive() && !m_writing)
        return;
    m_saveTimer->stop();
    m_writer.waitForDone();
    // written() ignores the report of the write just waited for, since its sequence no longer
    // matches.
    ++m_sequence;
    // A change noted during that write needs no later save: the write below takes the list as it
    // is now.
    m_writing = m_changedWhileWriting = false;
    if (m_keeping)
        report(m_file.write(listNow()).reason());
}

QList<Task> QueueKeeper::listNow() const
{
    QList<Task> tasks;
    tasks.reserve(m_tasks->taskCount());
    for (int row = 0; row < m_tasks->taskCount(); ++row)
        tasks.append(m_tasks->task(row));
    return tasks;
}

void QueueKeeper::save()
{
    m_saveTimer->stop();
    if (!m_keeping)
        return;
    if (m_writing) {
        // The running write took an older copy; written() schedules another once it reports.
        m_changedWhileWriting = true;
        return;
    }
    m_writing = true;
    // The tasks are copied here, on the list's thread; the copies share
    // their texts, so this is quick even for a long list.
    m_writer.start([this, file = m_file, tasks = listNow(), sequence = m_sequence] {
        const QString error = file.write(tasks).reason();
        QMetaObject::invokeMethod(this, [this, sequence, error] { written(sequence, error); }, Qt::QueuedConnection);
    });
}

void QueueKeeper::written(int sequence, const QString &error)
{
    // A report older than the latest flush is stale: flush already wrote and reset the flags.
    if (sequence != m_sequence)
        return;
    m_writing = false;
    report(error);
    if (m_changedWhileWriting) {
        m_changedWhileWriting = false;
        changed();
    }
}

void QueueKeeper::report(const QString &error)
{
    if (error.isEmpty()) {
        m_failing = false;
        return;
    }
    // Only the first of a run of failures emits; a success resets m_failing, so a later failure is
    // reported again.
    if (!m_failing) {
        m_failing = true;
        emit saveFailed(tr("The task list could not be kept in \"%1\": %2").arg(m_file.path(), error));
    }
}
