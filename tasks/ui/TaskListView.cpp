#include "tasks/ui/TaskListView.h"

#include "tasks/ColumnShares.h"
#include "tasks/TaskListModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPainter>
#include <QFileInfo>
#include <QMimeData>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace {

// A drag of rows names the list it came from, so that no other list, and no
// other copy of the program, takes it.
const QString RowsMimeType = QStringLiteral("application/x-kelvane-task-rows");

// How the task list draws its rows.
class TaskItemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A failed task's tooltip is the encoder's own output, which may hold
    // text that looks like markup (a file name with "<b>" in it); it is shown
    // as written, line for line.

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event && event->type() == QEvent::ToolTip && index.isValid()) {
            const auto *list = qobject_cast<const TaskListView *>(view);
            const QString text = list ? list->toolTipText(index) : index.data(Qt::ToolTipRole).toString();
            if (!text.isEmpty()) {
                QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap),
                                   view->viewport(), option.rect);
                return true;
            }
            QToolTip::hideText();
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

protected:
    // The Input File column shows the file's name; its folder is in the
    // tooltip, so that names stay readable in a narrow column.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == TaskListModel::InputColumn)
            option->text = shownInputName(option->text);
    }

public:
    static QString shownInputName(const QString &path)
    {
        const QString name = QFileInfo(path).fileName();
        return name.isEmpty() ? path : name;
    }
};

} // namespace

TaskListView::TaskListView(TaskListModel *tasks, QWidget *parent) : QTableView(parent), m_tasks(tasks)
{
    setObjectName(QStringLiteral("taskList"));
    setAccessibleName(tr("Task List"));
    setModel(m_tasks);
    setItemDelegate(new TaskItemDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setSortingEnabled(false);
    setTextElideMode(Qt::ElideMiddle);
    // Rows are dragged to a new place; what the drop means is the window's
    // to decide (a move like Move Up and Move Down, which Ctrl+Z undoes).
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Tab leaves the list; the arrows move within it.
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    buildMenu();
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit previewRequested(index.row()); });
    applyColumnWidths();
    // A column the user widens or narrows takes its width from the input
    // file column, so that the columns still fill the list.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (m_applyingWidths || column == TaskListModel::InputColumn || column > 3)
            return;
        m_columnWidths = columnWidths();
        applyColumnWidths();
    });
}

void TaskListView::buildMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("taskListMenu"));
    m_openAction = m_menu->addAction(tr("Open"));
    m_menu->addSeparator();
    m_addFilesAction = m_menu->addAction(tr("Add Files..."));
    m_addFolderAction = m_menu->addAction(tr("Add Directories..."));
    m_menu->addSeparator();
    m_removeAction = m_menu->addAction(tr("Remove"));
    m_clearAction = m_menu->addAction(tr("Clear"));
    m_removeCompletedAction = m_menu->addAction(tr("Remove Completed"));
    m_removeCompletedAction->setObjectName(QStringLiteral("taskListRemoveCompletedAction"));
    connect(m_removeCompletedAction, &QAction::triggered, this, &TaskListView::removeCompletedRequested);
    m_menu->addSeparator();
    m_convertAgainAction = m_menu->addAction(tr("Convert Again"));
    m_convertAgainAction->setObjectName(QStringLiteral("taskListConvertAgainAction"));
    connect(m_convertAgainAction, &QAction::triggered, this, &TaskListView::convertAgainRequested);
    m_showLogAction = m_menu->addAction(tr("Show Log"));
    m_showLogAction->setObjectName(QStringLiteral("taskListShowLogAction"));
    connect(m_showLogAction, &QAction::triggered, this, [this] {
        if (const int row = currentTaskRow(); row >= 0)
            emit showLogRequested(row);
    });
    m_openAction->setObjectName(QStringLiteral("taskListOpenAction"));
    m_addFilesAction->setObjectName(QStringLiteral("taskListAddFilesAction"));
    m_addFolderAction->setObjectName(QStringLiteral("taskListAddFolderAction"));
    m_removeAction->setObjectName(QStringLiteral("taskListRemoveAction"));
    m_clearAction->setObjectName(QStringLiteral("taskListClearAction"));

    connect(m_openAction, &QAction::triggered, this, [this] {
        const QList<int> rows = selectedRows();
        if (!rows.isEmpty())
            emit previewRequested(rows.first());
    });
    connect(m_addFilesAction, &QAction::triggered, this, &TaskListView::addFilesRequested);
    connect(m_addFolderAction, &QAction::triggered, this, &TaskListView::addFolderRequested);
    connect(m_removeAction, &QAction::triggered, this, &TaskListView::removeRequested);
    connect(m_clearAction, &QAction::triggered, this, &TaskListView::clearRequested);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        updateMenu();
        m_menu->popup(viewport()->mapToGlobal(pos));
    });
}

void TaskListView::updateMenu()
{
    const bool anySelected = !selectedRows().isEmpty();
    m_openAction->setEnabled(anySelected);
    m_removeAction->setEnabled(anySelected);
    m_convertAgainAction->setEnabled(anySelected);
    m_clearAction->setEnabled(m_tasks->taskCount() > 0);
    bool anyFinished = false;
    for (int row = 0; row < m_tasks->taskCount() && !anyFinished; ++row)
        anyFinished = isFinished(m_tasks->task(row).status);
    m_removeCompletedAction->setEnabled(anyFinished);
    m_addFilesAction->setEnabled(true);
    m_addFolderAction->setEnabled(true);
    const int row = currentTaskRow();
    m_showLogAction->setEnabled(row >= 0 && m_hasLog && m_hasLog(m_tasks->taskId(row)));
}

QList<int> TaskListView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TaskListView::selectRows(const QList<int> &rows)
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
    QItemSelectionModel *model = selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The keyboard goes on from the selection, not from a row left behind.
    if (first >= 0 && !rows.contains(model->currentIndex().row()))
        model->setCurrentIndex(m_tasks->index(first, 0), QItemSelectionModel::NoUpdate);
}

int TaskListView::currentTaskRow() const
{
    const QItemSelectionModel *model = selectionModel();
    const QModelIndex current = model->currentIndex();
    if (current.isValid() && model->isRowSelected(current.row(), QModelIndex()))
        return current.row();
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

void TaskListView::scrollToRow(int row)
{
    scrollTo(m_tasks->index(row, 0));
}

void TaskListView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keys act like the buttons' own click, enabled or not.
    if (key == Qt::Key_Backspace) {
        emit clearRequested();
        return;
    }
    if (key == Qt::Key_Delete) {
        emit removeRequested();
        return;
    }
    if ((key == Qt::Key_Home || key == Qt::Key_End) && !(event->modifiers() & Qt::ControlModifier)) {
        goToListEnd(key == Qt::Key_Home, event->modifiers());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TaskListView::goToListEnd(bool first, Qt::KeyboardModifiers modifiers)
{
    // The table takes Home and End to its first and last column; in a list of
    // tasks they mean the first and last task. Page keys get there with the
    // table's own selection rules (Shift extends from where it started).
    const int pageKey = first ? Qt::Key_PageUp : Qt::Key_PageDown;
    for (int step = 0; step < m_tasks->taskCount(); ++step) {
        const int before = currentIndex().row();
        QKeyEvent page(QEvent::KeyPress, pageKey, modifiers);
        QCoreApplication::sendEvent(this, &page);
        if (currentIndex().row() == before)
            break;
    }
}

void TaskListView::mousePressEvent(QMouseEvent *event)
{
    // A plain click below the rows deselects, as in any list.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier
        && !indexAt(event->position().toPoint()).isValid())
        clearSelection();
    QTableView::mousePressEvent(event);
}

void TaskListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clickReleased();
    QTableView::mouseReleaseEvent(event);
}

void TaskListView::resizeEvent(QResizeEvent *event)
{
    shareColumnWidths(event->size().width());
    QTableView::resizeEvent(event);
}

bool TaskListView::viewportEvent(QEvent *event)
{
    // The viewport also narrows when the scroll bar comes and goes; the
    // columns fill whatever width it has.
    if (event->type() == QEvent::Resize)
        applyColumnWidths();
    return QTableView::viewportEvent(event);
}

QList<int> TaskListView::columnWidths() const
{
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(horizontalHeader()->sectionSize(column));
    return widths;
}

void TaskListView::setColumnWidths(const QList<int> &widths)
{
    if (widths.size() != 4)
        return;
    m_columnWidths = widths;
    m_lastWidth = -1;
    applyColumnWidths();
}

QString TaskListView::toolTipText(const QModelIndex &index) const
{
    if (!index.isValid())
        return QString();
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (index.column() == TaskListModel::InputColumn) {
        const QString path = index.data().toString();
        QStringList lines{QDir::toNativeSeparators(path)};
        if (!tip.isEmpty())
            lines << tip;
        return lines.join(QLatin1Char('\n'));
    }
    // A cell cut short shows its whole text first, above what the row's
    // tooltip tells anyway.
    const QString text = index.data().toString();
    const int room = columnWidth(index.column()) - 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) - 2;
    QStringList lines;
    if (fontMetrics().horizontalAdvance(text) > room)
        lines << text;
    if (!tip.isEmpty())
        lines << tip;
    return lines.join(QLatin1Char('\n'));
}

QMimeData *TaskListView::dragData() const
{
    auto *data = new QMimeData;
    data->setData(RowsMimeType, QByteArray::number(QCoreApplication::applicationPid()) + ':'
                                    + QByteArray::number(reinterpret_cast<quintptr>(this)));
    return data;
}

void TaskListView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    if (selectedRows().isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData());
    // Copy, not Move: the view would otherwise take the rows out of the
    // model itself once the drop is done.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

namespace {

bool isOwnDrag(const QMimeData *data, const TaskListView *view)
{
    return data && data->data(RowsMimeType) == QByteArray::number(QCoreApplication::applicationPid()) + ':'
                                                     + QByteArray::number(reinterpret_cast<quintptr>(view));
}

} // namespace

void TaskListView::dragEnterEvent(QDragEnterEvent *event)
{
    // Files from elsewhere are the window's to take.
    if (!isOwnDrag(event->mimeData(), this)) {
        event->ignore();
        return;
    }
    setState(QAbstractItemView::DraggingState);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TaskListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isOwnDrag(event->mimeData(), this)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    showDropLine(dropRowAt(event->position().toPoint()));
}

void TaskListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    showDropLine(-1);
    QTableView::dragLeaveEvent(event);
}

int TaskListView::dropRowAt(const QPoint &at) const
{
    const QModelIndex index = indexAt(at);
    if (!index.isValid())
        return m_tasks->taskCount();
    const QRect rect = visualRect(index);
    return at.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void TaskListView::showDropLine(int beforeRow)
{
    if (beforeRow == m_dropLineRow)
        return;
    m_dropLineRow = beforeRow;
    viewport()->update();
}

void TaskListView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_dropLineRow < 0)
        return;
    // The rows' own view draws no indicator for a drag it does not run
    // itself: a line where the rows would go.
    int y = 0;
    if (m_dropLineRow < m_tasks->taskCount())
        y = rowViewportPosition(m_dropLineRow);
    else if (m_tasks->taskCount() > 0)
        y = rowViewportPosition(m_tasks->taskCount() - 1) + rowHeight(m_tasks->taskCount() - 1) - 1;
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

int TaskListView::dropLineRow() const
{
    return m_dropLineRow;
}

void TaskListView::dropEvent(QDropEvent *event)
{
    if (!isOwnDrag(event->mimeData(), this)) {
        event->ignore();
        return;
    }
    setState(QAbstractItemView::NoState);
    showDropLine(-1);
    const int beforeRow = dropRowAt(event->position().toPoint());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        emit rowsDragged(rows, beforeRow);
}

void TaskListView::shareColumnWidths(int newWidth)
{
    // Widths put back from a stored layout were made for the width the list
    // comes up with, whatever it is: only later changes are shared.
    if (m_lastWidth < 0) {
        m_lastWidth = newWidth;
        applyColumnWidths();
        return;
    }
    const int delta = newWidth - m_lastWidth;
    m_lastWidth = newWidth;
    if (delta == 0)
        return;
    QList<int> widths;
    for (int column = 0; column < 4; ++column)
        widths.append(horizontalHeader()->sectionSize(column));
    m_columnWidths = ::shareColumnWidths(widths, delta);
    applyColumnWidths();
}

void TaskListView::applyColumnWidths()
{
    // The shares come from a design made for a smaller font; a column too
    // narrow for its usual texts ("1920x1080", "Unreadable", "Converting 100%") borrows from the
    // input file column, whose paths are shortened in the middle anyway.
    const QFontMetrics metrics(font());
    const int padding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 8;
    int widestStatus = 0;
    for (TaskStatus status : {TaskStatus::Ready, TaskStatus::Converting, TaskStatus::Complete, TaskStatus::Stopped,
                              TaskStatus::Failed, TaskStatus::Unreadable, TaskStatus::CompleteWithWarnings})
        widestStatus = std::max(widestStatus, metrics.horizontalAdvance(taskStatusText(status)));
    // A converting row also shows its own percentage.
    widestStatus = std::max(widestStatus,
                            metrics.horizontalAdvance(taskStatusText(TaskStatus::Converting, 100)));
    int least[4] = {
        0,
        metrics.horizontalAdvance(QStringLiteral("00:00:00")) + padding,
        metrics.horizontalAdvance(QStringLiteral("1920x1080")) + padding,
        widestStatus + padding,
    };
    // A translated title may be wider than the values below it.
    for (int column = 1; column < 4; ++column) {
        const QString title = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
        least[column] = std::max(least[column], metrics.horizontalAdvance(title) + padding);
    }
    QList<int> widths = m_columnWidths;
    for (int column = 1; column < 4; ++column) {
        const int missing = least[column] - widths.at(column);
        if (missing > 0) {
            widths[column] += missing;
            widths[0] -= missing;
        }
    }
    const QString firstTitle = model() ? model()->headerData(0, Qt::Horizontal).toString() : QString();
    // The Input File column takes what the others leave, so that the
    // columns always fill the list, however wide it grows.
    const int room = viewport()->width();
    if (room > 0)
        widths[0] = room - widths.at(1) - widths.at(2) - widths.at(3);
    widths[0] = std::max(widths.at(0), metrics.horizontalAdvance(firstTitle) + padding);
    m_applyingWidths = true;
    for (int column = 0; column < 4; ++column)
        horizontalHeader()->resizeSection(column, widths.at(column));
    m_applyingWidths = false;
}
