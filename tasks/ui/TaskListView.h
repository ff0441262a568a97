#pragma once

#include <QList>
#include <QTableView>

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class TaskListModel;

// The task list as the user sees it: rows of tasks with their pop-up menu,
// the list's keys and the shares of the four visible columns. It does no
// task work itself; it asks for it through its signals.
class TaskListView final : public QTableView
{
    Q_OBJECT
public:
    explicit TaskListView(TaskListModel *tasks, QWidget *parent = nullptr);

    // The rows selected, ascending.
    QList<int> selectedRows() const;
    // Selects exactly these rows; the current row moves to the first of them
    // unless it is one of them.
    void selectRows(const QList<int> &rows);
    // The list's current row when it is selected, otherwise the first
    // selected row; -1 when none is selected.
    int currentTaskRow() const;
    void scrollToRow(int row);

    // Enables the pop-up menu's items for the list as it is now.
    void updateMenu();
    // Whether a task has an encoder log to show; without it "Show Log" stays off.
    void setHasLog(std::function<bool(quint64 taskId)> hasLog) { m_hasLog = std::move(hasLog); }
    // The list has become newWidth pixels wide: the columns share the change.
    void shareColumnWidths(int newWidth);
    // The widths of the four columns shown, and a stored set of them put back.
    QList<int> columnWidths() const;
    void setColumnWidths(const QList<int> &widths);
    // What a pointer resting on the cell shows: for the Input File column the
    // input's folder and the stream facts (or why it failed), for any cell
    // whose text is cut short the whole text.
    QString toolTipText(const QModelIndex &index) const;
    // What a drag of the selected rows carries; only this list takes it.
    QMimeData *dragData() const;
    // The row a drag of rows in progress would put them before, where the
    // line is drawn; -1 when no such drag is over the list.
    int dropLineRow() const;

signals:
    // A plain left click has been released over the list.
    void clickReleased();
    // The selected rows were dragged within the list and dropped before the
    // row beforeRow (the row count: after the last).
    void rowsDragged(const QList<int> &rows, int beforeRow);
    void previewRequested(int row);
    void addFilesRequested();
    void addFolderRequested();
    // Delete and the menu's Remove.
    void removeRequested();
    // Backspace and the menu's Clear.
    void clearRequested();
    // The menu's Convert Again.
    void convertAgainRequested();
    // The menu's Remove Completed.
    void removeCompletedRequested();
    // The menu's Show Log, for the current task's row.
    void showLogRequested(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildMenu();
    void applyColumnWidths();
    // Home and End in the list: to its first or last task.
    void goToListEnd(bool first, Qt::KeyboardModifiers modifiers);
    // The row dragged rows would go before when dropped at this point (the
    // row count: after the last).
    int dropRowAt(const QPoint &at) const;
    void showDropLine(int beforeRow);

    TaskListModel *m_tasks;
    QMenu *m_menu = nullptr;
    QAction *m_openAction = nullptr, *m_addFilesAction = nullptr, *m_addFolderAction = nullptr,
            *m_removeAction = nullptr, *m_clearAction = nullptr;
    QAction *m_convertAgainAction = nullptr;
    QAction *m_removeCompletedAction = nullptr;
    QAction *m_showLogAction = nullptr;
    std::function<bool(quint64 taskId)> m_hasLog;
    // Widths of the four visible columns and the last-known list width.
    QList<int> m_columnWidths{260, 90, 80, 100};
    int m_lastWidth = 562;
    bool m_applyingWidths = false;
    // Where a drag of rows would put them, drawn as a line; -1 when none.
    int m_dropLineRow = -1;
};
