// The task list's commands: remove, clear, move, the override rows that
// follow the current task, the pop-up menu, double-click to preview, the
// keys, the tab order and the column shares.
#include "shell/ui/Main.h"

#include "engine/ProbeQueue.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/ValueListEditor.h"
#include "profiles/ui/ProfileEditors.h"
#include "tasks/ColumnShares.h"
#include "tasks/OutputOverrides.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskMoves.h"
#include "tasks/ui/PreviewPane.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QtMath>

#include <algorithm>

namespace {

const QString NewFilenameKey = QStringLiteral("New Filename");
const QString StartTimeKey = QStringLiteral("Start Time");
const QString EndTimeKey = QStringLiteral("End Time");

} // namespace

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
    int first = -1;
    for (int row : rows) {
        const QModelIndex index = m_tasks->index(row, 0);
        if (!index.isValid())
            continue;
        selection.select(index, index);
        if (first < 0 || row < first)
            first = row;
    }
    QItemSelectionModel *model = ltvTask->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The keyboard goes on from the selection, not from a row left behind.
    if (first >= 0 && !rows.contains(model->currentIndex().row()))
        model->setCurrentIndex(m_tasks->index(first, 0), QItemSelectionModel::NoUpdate);
}

int TMainForm::CurrentTaskRow() const
{
    const QItemSelectionModel *model = ltvTask->selectionModel();
    const QModelIndex current = model->currentIndex();
    if (current.isValid() && model->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

void TMainForm::FollowCurrentTask()
{
    const int row = CurrentTaskRow();
    if (row < 0) {
        if (m_shownTask != 0)
            ClearOverrideRows();
    } else if (m_tasks->taskId(row) != m_shownTask) {
        ShowOverrides(row);
    }
}

void TMainForm::EnableListButtons(bool enabled)
{
    for (QAction *action : {actUp, actDown, actRemove, actClear, actStart})
        action->setEnabled(enabled);
}

void TMainForm::EnableListButtonsIfAny()
{
    if (m_tasks->taskCount() > 0)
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
    const Task task = m_tasks->task(row);
    const OverrideValues shown = overrideDisplay(task, m_currentExt);
    m_shownTask = task.id;
    SetEditorValue(0, NewFilenameKey, shown.newFilename);
    SetEditorValue(0, StartTimeKey, shown.startTime);
    SetEditorValue(0, EndTimeKey, shown.endTime);
}

void TMainForm::tbtnRemoveClick()
{
    const QList<int> rows = SelectedRows();
    for (int row : rows)
        m_probes->cancel(m_tasks->taskId(row));
    m_tasks->removeTasks(rows);
    ClearOverrideRows();
    if (m_tasks->taskCount() == 0)
        EnableListButtons(false);
}

void TMainForm::tbtnClearClick()
{
    for (int row = 0; row < m_tasks->taskCount(); ++row)
        m_probes->cancel(m_tasks->taskId(row));
    m_tasks->clearTasks();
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
    SelectRows(FlaggedRows(moveTasksUp(*m_tasks, SelectionFlags(rows, m_tasks->taskCount()))));
}

void TMainForm::tbtnDownClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    SelectRows(FlaggedRows(moveTasksDown(*m_tasks, SelectionFlags(rows, m_tasks->taskCount()))));
}

void TMainForm::ltvTaskClick()
{
    // A click reloads even the task already shown, so the rows drop what was
    // typed and show what was stored.
    const int row = CurrentTaskRow();
    if (row < 0)
        ClearOverrideRows();
    else
        ShowOverrides(row);
}

void TMainForm::ltvTaskDblClick(int row)
{
    if (row < 0 || row >= m_tasks->taskCount())
        return;
    panPreview->OpenPreview(m_tasks->task(row).inputPath);
}

void TMainForm::ppmTaskPopup()
{
    const bool anySelected = !SelectedRows().isEmpty();
    mnuOpen->setEnabled(anySelected);
    mnuRemove->setEnabled(anySelected);
    mnuClear->setEnabled(m_tasks->taskCount() > 0);
    mnuAddFiles->setEnabled(true);
    mnuAddDir->setEnabled(true);
}

int TMainForm::PreviewRow()
{
    if (m_tasks->taskCount() == 0)
        return -1;
    const QList<int> rows = SelectedRows();
    if (!rows.isEmpty())
        return rows.first();
    SelectRows({0});
    return 0;
}

void TMainForm::ConnectTaskList()
{
    // Any way the current task changes (keys, clicks of any button, moves,
    // removal, select-all) reaches the override rows. The selection can
    // report while rows are still going, so the model's own signals look
    // again once they have gone or moved.
    QItemSelectionModel *selection = ltvTask->selectionModel();
    const auto follow = [this] { FollowCurrentTask(); };
    connect(selection, &QItemSelectionModel::currentChanged, this, follow);
    connect(selection, &QItemSelectionModel::selectionChanged, this, follow);
    connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(m_tasks, &QAbstractItemModel::rowsMoved, this, follow);
    connect(m_tasks, &QAbstractItemModel::modelReset, this, follow);
    connect(m_tasks, &QAbstractItemModel::layoutChanged, this, follow);

    connect(ltvTask, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        RunGuarded([this, row = index.row()] { ltvTaskDblClick(row); }, this);
    });

    // Tab leaves the list; the arrows move within it.
    ltvTask->setTabKeyNavigation(false);
    QWidget *const screenOrder[] = {ltvTask,     vleOutput,    vleVideo,    vleAudio,
                                    vleAdvanced, cmbProfile,   bbtnSetting, edtOutputdir,
                                    bbtnBrowser, bbtnOpen};
    for (std::size_t i = 1; i < std::size(screenOrder); ++i)
        setTabOrder(screenOrder[i - 1], screenOrder[i]);
    // The editors' scroll box would be a stop that shows no focus; Tab still
    // scrolls the editor it reaches into view.
    profileEditors->ScrollBox1()->setFocusPolicy(Qt::NoFocus);
}

void TMainForm::ltvTaskKeyDown(int key)
{
    // The keys act like the buttons' own click, enabled or not.
    if (key == Qt::Key_Backspace)
        tbtnClearClick();
    else if (key == Qt::Key_Delete)
        tbtnRemoveClick();
}

void TMainForm::GoToListEnd(bool first, Qt::KeyboardModifiers modifiers)
{
    // The table takes Home and End to its first and last column; in a list of
    // tasks they mean the first and last task. Page keys get there with the
    // table's own selection rules (Shift extends from where it started).
    const int pageKey = first ? Qt::Key_PageUp : Qt::Key_PageDown;
    for (int step = 0; step < m_tasks->taskCount(); ++step) {
        const int before = ltvTask->currentIndex().row();
        QKeyEvent page(QEvent::KeyPress, pageKey, modifiers);
        QCoreApplication::sendEvent(ltvTask, &page);
        if (ltvTask->currentIndex().row() == before)
            break;
    }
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
    m_columnWidths = shareColumnWidths(widths, delta);
    ApplyColumnWidths();
}

void TMainForm::ApplyColumnWidths()
{
    // The shares come from a design made for a smaller font; a column too
    // narrow for its usual texts ("1920x1080", "Unreadable") borrows from the
    // input file column, whose paths are shortened in the middle anyway.
    const QFontMetrics metrics(ltvTask->font());
    const int padding = 2 * ltvTask->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, ltvTask) + 8;
    const int least[4] = {
        0,
        metrics.horizontalAdvance(QStringLiteral("00:00:00")) + padding,
        metrics.horizontalAdvance(QStringLiteral("1920x1080")) + padding,
        std::max({metrics.horizontalAdvance(QStringLiteral("Unreadable")),
                  metrics.horizontalAdvance(QStringLiteral("Converting")),
                  metrics.horizontalAdvance(QStringLiteral("Complete"))})
            + padding,
    };
    QList<int> widths = m_columnWidths;
    for (int column = 1; column < 4; ++column) {
        const int missing = least[column] - widths.at(column);
        if (missing > 0) {
            widths[column] += missing;
            widths[0] -= missing;
        }
    }
    widths[0] = std::max(widths.at(0), metrics.horizontalAdvance(QStringLiteral("Input File")) + padding);
    for (int column = 0; column < 4; ++column)
        ltvTask->horizontalHeader()->resizeSection(column, widths.at(column));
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
            const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent *>(event)->modifiers();
            if ((key == Qt::Key_Home || key == Qt::Key_End) && !(modifiers & Qt::ControlModifier)) {
                GoToListEnd(key == Qt::Key_Home, modifiers);
                return true;
            }
        } else if (event->type() == QEvent::Resize) {
            ltvTaskResize(ltvTask->width());
        }
    } else if (watched == ltvTask->viewport()
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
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
