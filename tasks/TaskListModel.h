#pragma once

#include "tasks/Task.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

struct ProbeResult;

// The task list: one row per task, the only store of tasks. The columns are
// what the list shows; every other field of a task is reached through the
// typed calls below.
//
// Every task gets an id when it is appended. Ids are never reused, so work
// that finishes later (a probe, a batch) finds its task again by id, wherever
// its row has moved, or learns that it is gone.
class TaskListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { InputColumn, LengthColumn, SizeColumn, StatusColumn, ColumnCount };
    enum Roles { TaskIdRole = Qt::UserRole + 1 };

    explicit TaskListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the input path, the length as hh:mm:ss in whole seconds
    // (empty when unknown), the frame size, the status text. ToolTipRole on
    // any column: the failure detail, or else what the probe told about the
    // input (container, codecs, channels, bit rate); none when neither.
    // TaskIdRole: the id.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Appends newTask(inputPath, newExt) and returns its id. Does not test
    // for duplicates (see containsInput).
    quint64 appendTask(const QString &inputPath, const QString &newExt = QString());
    // Appends task as it is (a kept one) under a new id, which it returns.
    quint64 appendTask(Task task);
    // Appends a task this list held before (one put back by Undo) under its
    // old id, so that what is kept by id, its log, is found again; under a
    // new id when that one is not this list's to give back.
    quint64 restoreTask(Task task);
    int taskCount() const;
    // A task with id 0 for a row that does not exist.
    Task task(int row) const;
    // A task with id 0 when it has been removed.
    Task taskById(quint64 id) const;
    // 0 for a row that does not exist.
    quint64 taskId(int row) const;
    // -1 when the task has been removed.
    int rowOfTask(quint64 id) const;
    // Whether some task's input is exactly path (case-sensitive).
    bool containsInput(const QString &path) const;

    // Stores task over the task with its id; false when that task is gone.
    bool updateTask(const Task &task);
    void setStatus(quint64 id, TaskStatus status, const QString &detail = QString());
    // How far a converting task has come, 0 to 100: its status then reads
    // "Converting 42%". A new status forgets it.
    void setConvertPercent(quint64 id, int percent);
    // What the task's last conversion left out of its output (its tooltip
    // lists them).
    void setOutputNotes(quint64 id, const QStringList &notes);
    // Which streams the task's conversion copies and which it encodes: the
    // tooltip lists both, and a converting task that copies every stream
    // reads "Copy".
    void setStreamsChosen(quint64 id, const QStringList &copied, const QStringList &encoded);
    // Where a converting task's encoder writes; a new status forgets it.
    void setPartialPath(quint64 id, const QString &partial);
    // See ::applyProbe.
    void applyProbe(quint64 id, const ProbeResult &result);

    // Rows in any order; duplicates and rows that do not exist are ignored.
    void removeTasks(QList<int> rows);
    void clearTasks();
    // Exchanges two tasks with everything they hold. Done as row moves, so
    // persistent indexes follow their task.
    void swapTasks(int a, int b);

private:
    // Appends task under the id it carries.
    quint64 placeAtEnd(Task task);
    static QVariant factsText(const Task &task);
    static QString streamText(const MediaStream &stream);
    static QString pictureText(const Task &task);
    bool isRow(int row) const { return row >= 0 && row < m_tasks.size(); }
    void forgetInput(const QString &path);
    void emitRowChanged(int row);

    QList<Task> m_tasks;
    // How many tasks hold each input file, so the duplicate test stays cheap
    // on long lists.
    QHash<QString, int> m_inputs;
    quint64 m_nextId = 1;
};
