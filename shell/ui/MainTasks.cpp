// The task list's commands: remove, clear, move, the click that shows a
// task's overrides, the pop-up menu, the keys and the column shares.
#include "shell/ui/Main.h"

#include "engine/ProbeQueue.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "tasks/ColumnShares.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskMoves.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QtMath>

#include <algorithm>

namespace {

const QString NewFilenameKey = QStringLiteral("New Filename");
const QString StartTimeKey = QStringLiteral("Start Time");
const QString EndTimeKey = QStringLiteral("End Time");

} // namespace

void TMainForm::ReadTask(int index, int selector, ltvItemData &record) const
{
    m_tasks->ReadTask(index, selector, record);
}

void TMainForm::WriteTask(int index, int selector, const ltvItemData &record)
{
    m_tasks->WriteTask(index, selector, record);
}

void TMainForm::SetEditorValue(int editor, const QString &key, const QString &value)
{
    ValueListEditor *const editors[] = {vleOutput, vleVideo, vleAudio, vleAdvanced};
    if (editor < 0 || editor > 3 || !editors[editor])
        return;
    editors[editor]->SetValue(key, value);
}

QList<int> TMainForm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ltvTask->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TMainForm::SelectRows(const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = m_tasks->index(row, 0);
        if (index.isValid())
            selection.select(index, index);
    }
    ltvTask->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TMainForm::EnableListButtons(bool enabled)
{
    for (QAction *action : {actUp, actDown, actRemove, actClear, actStart})
        action->setEnabled(enabled);
}

void TMainForm::EnableListButtonsIfAny()
{
    if (m_tasks->TaskCount() > 0)
        EnableListButtons(true);
}

void TMainForm::ClearOverrideRows()
{
    m_shownTask = 0;
    SetEditorValue(0, NewFilenameKey, QString());
    SetEditorValue(0, StartTimeKey, QString());
    SetEditorValue(0, EndTimeKey, QString());
}

void TMainForm::ShowOverrides(int row)
{
    ltvItemData record;
    ReadTask(row, -2, record);
    const OverrideValues shown = OverrideDisplay(record, m_currentExt);
    m_shownTask = m_tasks->TaskId(row);
    SetEditorValue(0, NewFilenameKey, shown.NewFilename);
    SetEditorValue(0, StartTimeKey, shown.StartTime);
    SetEditorValue(0, EndTimeKey, shown.EndTime);
}

void TMainForm::tbtnRemoveClick()
{
    const QList<int> rows = SelectedRows();
    for (int row : rows)
        m_probes->Cancel(m_tasks->TaskId(row));
    m_tasks->RemoveTasks(rows);
    ClearOverrideRows();
    if (m_tasks->TaskCount() == 0)
        EnableListButtons(false);
}

void TMainForm::tbtnClearClick()
{
    for (int row = 0; row < m_tasks->TaskCount(); ++row)
        m_probes->Cancel(m_tasks->TaskId(row));
    m_tasks->ClearTasks();
    ClearOverrideRows();
    EnableListButtons(false);
}

namespace {

QList<bool> SelectionFlags(const QList<int> &rows, int count)
{
    QList<bool> flags(count, false);
    for (int row : rows)
        flags[row] = true;
    return flags;
}

QList<int> FlaggedRows(const QList<bool> &flags)
{
    QList<int> rows;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags.at(i))
            rows.append(int(i));
    }
    return rows;
}

} // namespace

void TMainForm::tbtnUpClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    SelectRows(FlaggedRows(MoveTasksUp(*m_tasks, SelectionFlags(rows, m_tasks->TaskCount()))));
}

void TMainForm::tbtnDownClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    SelectRows(FlaggedRows(MoveTasksDown(*m_tasks, SelectionFlags(rows, m_tasks->TaskCount()))));
}

void TMainForm::ltvTaskClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        ClearOverrideRows();
    else
        ShowOverrides(rows.first());
}

void TMainForm::ppmTaskPopup()
{
    const bool anySelected = !SelectedRows().isEmpty();
    mnuOpen->setEnabled(anySelected);
    mnuRemove->setEnabled(anySelected);
    mnuClear->setEnabled(m_tasks->TaskCount() > 0);
    mnuAddFiles->setEnabled(true);
    mnuAddDir->setEnabled(true);
}

int TMainForm::PreviewRow()
{
    if (m_tasks->TaskCount() == 0)
        return -1;
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty())
        return rows.first();
    SelectRows({0});
    return 0;
}

void TMainForm::ltvTaskKeyDown(int key)
{
    // The keys act like the buttons' own click, enabled or not.
    if (key == Qt::Key_Backspace)
        tbtnClearClick();
    else if (key == Qt::Key_Delete)
        tbtnRemoveClick();
}

void TMainForm::ltvTaskResize(int newWidth)
{
    const int delta = newWidth - m_lastListWidth;
    m_lastListWidth = newWidth;
    if (delta == 0)
        return;
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(ltvTask->horizontalHeader()->sectionSize(column));
    m_columnWidths = ShareColumnWidths(widths, delta);
    ApplyColumnWidths();
}

void TMainForm::ApplyColumnWidths()
{
    for (int column = 0; column < 4; ++column)
        ltvTask->horizontalHeader()->resizeSection(column, m_columnWidths.at(column));
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ltvTask) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
                RunGuarded([this, key] { ltvTaskKeyDown(key); }, this);
                return true;
            }
        } else if (event->type() == QEvent::Resize) {
            ltvTaskResize(ltvTask->width());
        }
    } else if (watched == ltvTask->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton
            && mouse->modifiers() == Qt::NoModifier && !ltvTask->indexAt(mouse->position().toPoint()).isValid()) {
            // A plain click below the rows deselects, as in any list.
            ltvTask->clearSelection();
        } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            RunGuarded([this] { ltvTaskClick(); }, this);
        }
    } else if (watched == panSplitter) {
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            panSplitterMouseMove(move->buttons(), move->modifiers(), qFloor(move->position().x()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
