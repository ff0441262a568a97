// The task list's commands: remove, clear, move, the override rows that
// follow the current task, preview, and the tab order.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ConversionSession.h"
#include "shell/ui/OutputEditor.h"
#include "shell/ui/ProfilePanel.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/ui/TaskListView.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QtMath>

#include <algorithm>
#include <utility>

// Runs on every selection and model signal that connectTaskList wires up. Because it compares the
// task id with the one shown, the several signals one change sends show the task only once, and a
// task already shown keeps its typed cells. With no current row, the rows are cleared only if a
// task is still shown.
void MainWindow::followCurrentTask()
{
    const int row = m_taskView->currentTaskRow();
    if (row < 0) {
        if (m_outputEditor->shownTask() != 0)
            m_outputEditor->clear();
    } else if (m_tasks->taskId(row) != m_outputEditor->shownTask()) {
        m_outputEditor->showTask(row);
    }
}

// Turns the same five list actions on or off together, Start included, so an empty list offers
// none of them.
void MainWindow::enableListButtons(bool enabled)
{
    for (QAction *action : {m_moveUpAction, m_moveDownAction, m_removeAction, m_clearAction, m_startAction})
        action->setEnabled(enabled);
}

void MainWindow::enableListButtonsIfAny()
{
    if (m_tasks->taskCount() > 0)
        enableListButtons(true);
}

// Copies every task in row order as the list to go back to, replacing any earlier copy. Callers
// take this copy just before the change it undoes.
void MainWindow::rememberListForUndo()
{
    m_undoList.clear();
    for (int row = 0; row < m_tasks->taskCount(); ++row)
        m_undoList << m_tasks->task(row);
    m_undoable = true;
    m_undoAction->setEnabled(true);
}

// Does nothing during a batch or when no copy is held. std::exchange hands the copy to the session
// and leaves m_undoList empty, so an undo can be used once. The editor is cleared because the task
// it showed may be gone.
void MainWindow::undoListChange()
{
    if (!m_undoable || m_batchMode)
        return;
    m_undoable = false;
    m_undoAction->setEnabled(false);
    m_session->restoreTasks(std::exchange(m_undoList, {}));
    m_outputEditor->clear();
    enableListButtons(m_tasks->taskCount() > 0);
}

// Moves the dragged rows one step at a time with moveUp or moveDown. The step count comes from the
// sorted rows: rows {2,4} dropped before row 0 take 2 - 0 = 2 steps up, and rows {1,3} dropped
// before row 6 take 6 - 3 - 1 = 2 steps down. Dropping rows {1,3} before row 4, just under the
// last one, gives max(0, 0) = 0, so no undo copy is taken.
void MainWindow::moveTasksBefore(const QList<int> &rows, int beforeRow)
{
    if (rows.isEmpty() || m_batchMode)
        return;
    QList<int> at = rows;
    std::sort(at.begin(), at.end());
    // Step by step as Move Up and Move Down go, so a drag of rows with gaps
    // between them keeps the gaps, as the buttons do.
    const int steps = beforeRow <= at.first() ? at.first() - beforeRow : std::max(0, beforeRow - at.last() - 1);
    if (steps == 0)
        return;
    rememberListForUndo();
    const bool up = beforeRow <= at.first();
    for (int step = 0; step < steps; ++step) {
        const QList<int> moved = up ? m_session->moveUp(at) : m_session->moveDown(at);
        // An unchanged result means the rows can go no further, so the remaining steps are
        // skipped.
        if (moved == at)
            break;
        at = moved;
    }
    m_taskView->selectRows(at);
}

// The undo copy needs a selection and no batch, but the removal is asked for either way.
void MainWindow::removeSelectedTasks()
{
    if (!m_taskView->selectedRows().isEmpty() && !m_batchMode)
        rememberListForUndo();
    m_session->removeRows(m_taskView->selectedRows());
    m_outputEditor->clear();
    if (m_tasks->taskCount() == 0)
        enableListButtons(false);
}

// The buttons go off without a count check, since clearing leaves no task.
void MainWindow::clearAllTasks()
{
    if (m_tasks->taskCount() > 0 && !m_batchMode)
        rememberListForUndo();
    m_session->clear();
    m_outputEditor->clear();
    enableListButtons(false);
}

// Unlike a drag, a button press takes the undo copy before the session reports whether anything
// moved.
void MainWindow::moveTasksUp()
{
    const QList<int> rows = m_taskView->selectedRows();
    if (rows.isEmpty())
        return;
    rememberListForUndo();
    m_taskView->selectRows(m_session->moveUp(rows));
}

void MainWindow::moveTasksDown()
{
    const QList<int> rows = m_taskView->selectedRows();
    if (rows.isEmpty())
        return;
    rememberListForUndo();
    m_taskView->selectRows(m_session->moveDown(rows));
}

void MainWindow::convertSelectedTasksAgain()
{
    m_session->convertAgain(m_taskView->selectedRows());
}

// clickReleased calls this, while followCurrentTask skips a task that is already shown.
void MainWindow::reloadShownOverrides()
{
    // A click reloads even the task already shown, so the rows drop what was
    // typed and show what was stored.
    const int row = m_taskView->currentTaskRow();
    if (row < 0)
        m_outputEditor->clear();
    else
        m_outputEditor->showTask(row);
}

void MainWindow::previewTask(int row)
{
    if (row < 0 || row >= m_tasks->taskCount())
        return;
    m_preview->openPreview(m_tasks->task(row).inputPath);
}

// Returns -1 for an empty list, and otherwise the first selected row. With nothing selected it
// selects row 0 and returns 0, so the preview and the selection agree.
int MainWindow::previewRow()
{
    if (m_tasks->taskCount() == 0)
        return -1;
    const QList<int> rows = m_taskView->selectedRows();
    if (!rows.isEmpty())
        return rows.first();
    m_taskView->selectRows({0});
    return 0;
}

// The guarded helper wraps a member function pointer so that each command runs inside runGuarded
// with this window.
void MainWindow::connectTaskList()
{
    // Any way the current task changes (keys, clicks of any button, moves,
    // removal, select-all) reaches the override rows. The selection can
    // report while rows are still going, so the model's own signals look
    // again once they have gone or moved.
    QItemSelectionModel *selection = m_taskView->selectionModel();
    const auto follow = [this] { followCurrentTask(); };
    connect(selection, &QItemSelectionModel::currentChanged, this, follow);
    connect(selection, &QItemSelectionModel::selectionChanged, this, follow);
    connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(m_tasks, &QAbstractItemModel::rowsMoved, this, follow);
    connect(m_tasks, &QAbstractItemModel::modelReset, this, follow);
    connect(m_tasks, &QAbstractItemModel::layoutChanged, this, follow);

    const auto guarded = [this](void (MainWindow::*command)()) {
        return [this, command] { runGuarded([this, command] { (this->*command)(); }, this); };
    };
    connect(m_taskView, &TaskListView::clickReleased, this, guarded(&MainWindow::reloadShownOverrides));
    connect(m_taskView, &TaskListView::previewRequested, this,
            [this](int row) { runGuarded([this, row] { previewTask(row); }, this); });
    connect(m_taskView, &TaskListView::addFilesRequested, this, guarded(&MainWindow::addFiles));
    connect(m_taskView, &TaskListView::addFolderRequested, this, guarded(&MainWindow::addFolder));
    connect(m_taskView, &TaskListView::removeRequested, this, guarded(&MainWindow::removeSelectedTasks));
    connect(m_taskView, &TaskListView::clearRequested, this, guarded(&MainWindow::clearTasks));
    connect(m_taskView, &TaskListView::convertAgainRequested, this, guarded(&MainWindow::convertSelectedTasksAgain));
    // The rows and target row are captured by reference; they stay valid only while runGuarded
    // runs the call at once.
    connect(m_taskView, &TaskListView::rowsDragged, this, [this](const QList<int> &rows, int beforeRow) {
        runGuarded([&] { moveTasksBefore(rows, beforeRow); }, this);
    });
    // What joins the list, and a batch, make an older list no longer one to
    // go back to.
    const auto forgetUndo = [this] {
        m_undoable = false;
        m_undoList.clear();
        m_undoAction->setEnabled(false);
    };
    // Moves send rowsMoved, not rowsInserted, so only adding rows or starting a batch drops the
    // undo copy.
    connect(m_tasks, &QAbstractItemModel::rowsInserted, this, forgetUndo);
    connect(m_session, &ConversionSession::batchStarted, this, forgetUndo);

    QList<QWidget *> screenOrder{m_taskView};
    screenOrder << m_profilePanel->tabStops();
    screenOrder << QList<QWidget *>{m_profileCombo, m_profileSettingsButton, m_outputFolderEdit, m_browseButton,
                                    m_openFolderButton};
    // Chains each widget to the next, starting at the task list and ending at the open-folder
    // button.
    for (qsizetype i = 1; i < screenOrder.size(); ++i)
        setTabOrder(screenOrder.at(i - 1), screenOrder.at(i));
}

// Every mouse move over the pane splitter goes to dragPaneSplitter with the floored x position.
// Returning true stops the splitter from handling the move itself.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_paneSplitter && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        dragPaneSplitter(move->buttons(), move->modifiers(), qFloor(move->position().x()));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
