#pragma once

#include "tasks/TaskRecord.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The task list: one row per task, the only store of tasks. Columns are the
// record's eleven texts in record order; a view shows the first four and
// hides the rest, which still travel and disappear with their row.
//
// Every task gets an id when its row is appended. Ids are never reused, so
// work that finishes later (a probe) finds its row again with RowOfTask,
// wherever the row has moved, or learns that it is gone.
class TaskListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColInputFile, ColLength, ColSize, ColStatus,
        ColNewFilename, ColNewExt, ColFullStart, ColFullEnd, ColClipLength, ColStartTime, ColEndTime,
        ColumnCount
    };
    enum Roles { TaskIdRole = Qt::UserRole + 1 };

    explicit TaskListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // DisplayRole: the column's text. ToolTipRole on any column: the row's
    // tooltip (none when empty). TaskIdRole: the row's id.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Appends a row whose caption is inputFile and whose other texts are empty;
    // returns its row. Does not test for duplicates (see ContainsInput).
    int AppendTask(const QString &inputFile);
    int TaskCount() const;
    // 0 for a row that does not exist.
    quint64 TaskId(int row) const;
    // -1 when the task has been removed.
    int RowOfTask(quint64 id) const;
    // Whether some row's input file is exactly path (case-sensitive).
    bool ContainsInput(const QString &path) const;

    // Copy between row `index` and a record by selector: -2 every text, then
    // every seconds field; -1 the input file; 0..9 one cell (Length, Size,
    // Status, NewFilename, NewExt, FullStart, FullEnd, ClipLength, StartTime,
    // EndTime), with its seconds where it has them. Fields the selector does
    // not name stay as they were. Any other selector, or a row that does not
    // exist, does nothing. Writing never stores seconds.
    void ReadTask(int index, int selector, ltvItemData &r) const;
    void WriteTask(int index, int selector, const ltvItemData &r);

    void SetToolTip(int row, const QString &text);
    QString ToolTip(int row) const;

    // Rows in any order; duplicates and rows that do not exist are ignored.
    void RemoveTasks(QList<int> rows);
    void ClearTasks();
    // Exchanges two tasks with everything they hold: texts, id and tooltip.
    // Done as row moves, so persistent indexes follow their task.
    void SwapTasks(int a, int b);

private:
    struct Row {
        quint64 Id = 0;
        QString Text[ColumnCount];
        QString ToolTip;
    };

    bool IsRow(int row) const { return row >= 0 && row < m_rows.size(); }
    void ForgetInput(const QString &path);

    QList<Row> m_rows;
    // How many rows hold each input file, so the duplicate test stays cheap
    // on long lists.
    QHash<QString, int> m_inputs;
    quint64 m_nextId = 1;
};
