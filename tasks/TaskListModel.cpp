#include "tasks/TaskListModel.h"

#include "engine/TimeText.h"

#include <algorithm>

namespace {

// Record field of each column, in column order.
QString ltvItemData::*const TextFields[TaskListModel::ColumnCount] = {
    &ltvItemData::InputFile,   &ltvItemData::Length,   &ltvItemData::Size,       &ltvItemData::Status,
    &ltvItemData::NewFilename, &ltvItemData::NewExt,   &ltvItemData::FullStart,  &ltvItemData::FullEnd,
    &ltvItemData::ClipLength,  &ltvItemData::StartTime, &ltvItemData::EndTime,
};

// The seconds field derived from a column's text, or null for a column that
// has none.
double ltvItemData::*SecondsField(int column)
{
    switch (column) {
    case TaskListModel::ColLength: return &ltvItemData::LengthSec;
    case TaskListModel::ColFullStart: return &ltvItemData::FullStartSec;
    case TaskListModel::ColFullEnd: return &ltvItemData::FullEndSec;
    case TaskListModel::ColClipLength: return &ltvItemData::ClipLengthSec;
    case TaskListModel::ColStartTime: return &ltvItemData::StartSec;
    case TaskListModel::ColEndTime: return &ltvItemData::EndSec;
    default: return nullptr;
    }
}

bool IsSelector(int selector)
{
    return selector >= -2 && selector <= 9;
}

} // namespace

TaskListModel::TaskListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.Text[index.column()];
    case Qt::ToolTipRole:
        return row.ToolTip.isEmpty() ? QVariant() : QVariant(row.ToolTip);
    case TaskIdRole:
        return QVariant::fromValue(row.Id);
    default:
        return {};
    }
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[ColumnCount] = {
        "Input File", "Length", "Size", "Status",
        // Never shown; named for debugging views only.
        "New Filename", "New Ext", "Full Start", "Full End", "Clip Length", "Start Time", "End Time",
    };
    return QString::fromLatin1(titles[section]);
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

int TaskListModel::AppendTask(const QString &inputFile)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    Row r;
    r.Id = m_nextId++;
    r.Text[ColInputFile] = inputFile;
    m_rows.append(r);
    ++m_inputs[inputFile];
    endInsertRows();
    return row;
}

int TaskListModel::TaskCount() const
{
    return int(m_rows.size());
}

quint64 TaskListModel::TaskId(int row) const
{
    return IsRow(row) ? m_rows.at(row).Id : 0;
}

int TaskListModel::RowOfTask(quint64 id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).Id == id)
            return i;
    }
    return -1;
}

bool TaskListModel::ContainsInput(const QString &path) const
{
    return m_inputs.contains(path);
}

void TaskListModel::ReadTask(int index, int selector, ltvItemData &r) const
{
    if (!IsRow(index) || !IsSelector(selector))
        return;
    const Row &row = m_rows.at(index);
    const int first = selector == -2 ? 0 : selector + 1;
    const int last = selector == -2 ? ColumnCount - 1 : selector + 1;
    for (int c = first; c <= last; ++c)
        r.*TextFields[c] = row.Text[c];
    for (int c = first; c <= last; ++c) {
        if (double ltvItemData::*seconds = SecondsField(c))
            r.*seconds = TimeTextToSeconds(row.Text[c]);
    }
}

void TaskListModel::WriteTask(int index, int selector, const ltvItemData &r)
{
    if (!IsRow(index) || !IsSelector(selector))
        return;
    Row &row = m_rows[index];
    const int first = selector == -2 ? 0 : selector + 1;
    const int last = selector == -2 ? ColumnCount - 1 : selector + 1;
    if (first == ColInputFile && row.Text[ColInputFile] != r.InputFile) {
        ForgetInput(row.Text[ColInputFile]);
        ++m_inputs[r.InputFile];
    }
    for (int c = first; c <= last; ++c)
        row.Text[c] = r.*TextFields[c];
    emit dataChanged(createIndex(index, first), createIndex(index, last), {Qt::DisplayRole});
}

void TaskListModel::SetToolTip(int row, const QString &text)
{
    if (!IsRow(row) || m_rows.at(row).ToolTip == text)
        return;
    m_rows[row].ToolTip = text;
    emit dataChanged(createIndex(row, 0), createIndex(row, ColumnCount - 1), {Qt::ToolTipRole});
}

QString TaskListModel::ToolTip(int row) const
{
    return IsRow(row) ? m_rows.at(row).ToolTip : QString();
}

void TaskListModel::RemoveTasks(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return !IsRow(row); });
    // From the bottom up, one removal per block of adjacent rows.
    qsizetype i = 0;
    while (i < rows.size()) {
        const int last = rows.at(i);
        int first = last;
        while (i + 1 < rows.size() && rows.at(i + 1) == first - 1) {
            --first;
            ++i;
        }
        ++i;
        beginRemoveRows(QModelIndex(), first, last);
        for (int r = first; r <= last; ++r)
            ForgetInput(m_rows.at(r).Text[ColInputFile]);
        m_rows.remove(first, last - first + 1);
        endRemoveRows();
    }
}

void TaskListModel::ClearTasks()
{
    if (m_rows.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_inputs.clear();
    endRemoveRows();
}

void TaskListModel::SwapTasks(int a, int b)
{
    if (a == b || !IsRow(a) || !IsRow(b))
        return;
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    // The lower task first goes up to lo, pushing the upper one to lo + 1...
    beginMoveRows(QModelIndex(), hi, hi, QModelIndex(), lo);
    m_rows.move(hi, lo);
    endMoveRows();
    if (hi == lo + 1)
        return;
    // ...which then goes down to hi (the destination counts rows before the move).
    beginMoveRows(QModelIndex(), lo + 1, lo + 1, QModelIndex(), hi + 1);
    m_rows.move(lo + 1, hi);
    endMoveRows();
}

void TaskListModel::ForgetInput(const QString &path)
{
    const auto it = m_inputs.find(path);
    if (it == m_inputs.end())
        return;
    if (--it.value() <= 0)
        m_inputs.erase(it);
}
