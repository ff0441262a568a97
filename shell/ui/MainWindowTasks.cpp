// The task list's commands: remove, clear, move, the override rows that
// follow the current task, the pop-up menu, double-click to preview, the
// keys, the tab order and the column shares.
#include "shell/ui/MainWindow.h"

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

void MainWindow::setEditorValue(int editor, const QString &key, const QString &value)
{
    ValueListEditor *const editors[] = {m_outputValues, m_videoValues, m_audioValues, m_advancedValues};
    if (editor < 0 || editor > 3 || !editors[editor])
        return;
    editors[editor]->SetValue(key, value);
}

QList<int> MainWindow::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_taskView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MainWindow::selectRows(const QList<int> &rows)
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
    QItemSelectionModel *model = m_taskView->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The keyboard goes on from the selection, not from a row left behind.
    if (first >= 0 && !rows.contains(model->currentIndex().row()))
        model->setCurrentIndex(m_tasks->index(first, 0), QItemSelectionModel::NoUpdate);
}

int MainWindow::currentTaskRow() const
{
    const QItemSelectionModel *model = m_taskView->selectionModel();
    const QModelIndex current = model->currentIndex();
    if (current.isValid() && model->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

void MainWindow::followCurrentTask()
{
    const int row = currentTaskRow();
    if (row < 0) {
        if (m_shownTask != 0)
            clearOverrideRows();
    } else if (m_tasks->taskId(row) != m_shownTask) {
        showOverrides(row);
    }
}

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

void MainWindow::clearOverrideRows()
{
    m_shownTask = 0;
    setEditorValue(0, NewFilenameKey, QString());
    setEditorValue(0, StartTimeKey, QString());
    setEditorValue(0, EndTimeKey, QString());
}

void MainWindow::showOverrides(int row)
{
    const Task task = m_tasks->task(row);
    const OverrideValues shown = overrideDisplay(task, m_currentExt);
    m_shownTask = task.id;
    setEditorValue(0, NewFilenameKey, shown.newFilename);
    setEditorValue(0, StartTimeKey, shown.startTime);
    setEditorValue(0, EndTimeKey, shown.endTime);
}

void MainWindow::removeSelectedTasks()
{
    const QList<int> rows = selectedRows();
    for (int row : rows)
        m_probes->Cancel(m_tasks->taskId(row));
    m_tasks->removeTasks(rows);
    clearOverrideRows();
    if (m_tasks->taskCount() == 0)
        enableListButtons(false);
}

void MainWindow::clearTasks()
{
    for (int row = 0; row < m_tasks->taskCount(); ++row)
        m_probes->Cancel(m_tasks->taskId(row));
    m_tasks->clearTasks();
    clearOverrideRows();
    enableListButtons(false);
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

void MainWindow::moveTasksUp()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    selectRows(FlaggedRows(::moveTasksUp(*m_tasks, SelectionFlags(rows, m_tasks->taskCount()))));
}

void MainWindow::moveTasksDown()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    selectRows(FlaggedRows(::moveTasksDown(*m_tasks, SelectionFlags(rows, m_tasks->taskCount()))));
}

void MainWindow::reloadShownOverrides()
{
    // A click reloads even the task already shown, so the rows drop what was
    // typed and show what was stored.
    const int row = currentTaskRow();
    if (row < 0)
        clearOverrideRows();
    else
        showOverrides(row);
}

void MainWindow::previewTask(int row)
{
    if (row < 0 || row >= m_tasks->taskCount())
        return;
    m_preview->OpenPreview(m_tasks->task(row).inputPath);
}

void MainWindow::updateTaskMenu()
{
    const bool anySelected = !selectedRows().isEmpty();
    m_openMenuAction->setEnabled(anySelected);
    m_removeMenuAction->setEnabled(anySelected);
    m_clearMenuAction->setEnabled(m_tasks->taskCount() > 0);
    m_addFilesMenuAction->setEnabled(true);
    m_addFolderMenuAction->setEnabled(true);
}

int MainWindow::previewRow()
{
    if (m_tasks->taskCount() == 0)
        return -1;
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        return rows.first();
    selectRows({0});
    return 0;
}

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

    connect(m_taskView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        RunGuarded([this, row = index.row()] { previewTask(row); }, this);
    });

    // Tab leaves the list; the arrows move within it.
    m_taskView->setTabKeyNavigation(false);
    QWidget *const screenOrder[] = {m_taskView,     m_outputValues,    m_videoValues,    m_audioValues,
                                    m_advancedValues, m_profileCombo,   m_profileSettingsButton, m_outputFolderEdit,
                                    m_browseButton, m_openFolderButton};
    for (std::size_t i = 1; i < std::size(screenOrder); ++i)
        setTabOrder(screenOrder[i - 1], screenOrder[i]);
    // The editors' scroll box would be a stop that shows no focus; Tab still
    // scrolls the editor it reaches into view.
    m_profileEditors->ScrollBox1()->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::handleTaskListKey(int key)
{
    // The keys act like the buttons' own click, enabled or not.
    if (key == Qt::Key_Backspace)
        clearTasks();
    else if (key == Qt::Key_Delete)
        removeSelectedTasks();
}

void MainWindow::goToListEnd(bool first, Qt::KeyboardModifiers modifiers)
{
    // The table takes Home and End to its first and last column; in a list of
    // tasks they mean the first and last task. Page keys get there with the
    // table's own selection rules (Shift extends from where it started).
    const int pageKey = first ? Qt::Key_PageUp : Qt::Key_PageDown;
    for (int step = 0; step < m_tasks->taskCount(); ++step) {
        const int before = m_taskView->currentIndex().row();
        QKeyEvent page(QEvent::KeyPress, pageKey, modifiers);
        QCoreApplication::sendEvent(m_taskView, &page);
        if (m_taskView->currentIndex().row() == before)
            break;
    }
}

void MainWindow::shareColumnWidths(int newWidth)
{
    const int delta = newWidth - m_lastListWidth;
    m_lastListWidth = newWidth;
    if (delta == 0)
        return;
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(m_taskView->horizontalHeader()->sectionSize(column));
    m_columnWidths = ShareColumnWidths(widths, delta);
    applyColumnWidths();
}

void MainWindow::applyColumnWidths()
{
    // The shares come from a design made for a smaller font; a column too
    // narrow for its usual texts ("1920x1080", "Unreadable") borrows from the
    // input file column, whose paths are shortened in the middle anyway.
    const QFontMetrics metrics(m_taskView->font());
    const int padding = 2 * m_taskView->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_taskView) + 8;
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
        m_taskView->horizontalHeader()->resizeSection(column, widths.at(column));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_taskView) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
                RunGuarded([this, key] { handleTaskListKey(key); }, this);
                return true;
            }
            const Qt::KeyboardModifiers modifiers = static_cast<QKeyEvent *>(event)->modifiers();
            if ((key == Qt::Key_Home || key == Qt::Key_End) && !(modifiers & Qt::ControlModifier)) {
                goToListEnd(key == Qt::Key_Home, modifiers);
                return true;
            }
        } else if (event->type() == QEvent::Resize) {
            shareColumnWidths(m_taskView->width());
        }
    } else if (watched == m_taskView->viewport()
               && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton
            && mouse->modifiers() == Qt::NoModifier && !m_taskView->indexAt(mouse->position().toPoint()).isValid()) {
            // A plain click below the rows deselects, as in any list.
            m_taskView->clearSelection();
        } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            RunGuarded([this] { reloadShownOverrides(); }, this);
        }
    } else if (watched == m_paneSplitter) {
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            dragPaneSplitter(move->buttons(), move->modifiers(), qFloor(move->position().x()));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
