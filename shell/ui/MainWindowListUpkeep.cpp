// Keeping the list short: Remove Completed in the pop-up menu and behind the
// toolbar's last button, the General page's removal at start, and the status
// bar's word when files added again put finished tasks back in line.
#include "shell/ui/MainWindow.h"

#include "platform/ui/ErrorDisplay.h"
#include "shell/ConversionSession.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/TaskListView.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

void MainWindow::removeCompletedTasks()
{
    m_session->removeCompleted();
    if (m_tasks->taskCount() == 0)
        enableListButtons(false);
}

void MainWindow::connectListUpkeep()
{
    m_removeCompletedAction = new QAction(tr("Remove Completed"), this);
    m_removeCompletedAction->setObjectName(QStringLiteral("removeCompletedAction"));
    connect(m_removeCompletedAction, &QAction::triggered, this,
            [this] { runGuarded([this] { removeCompletedTasks(); }, this); });
    connect(m_taskView, &TaskListView::removeCompletedRequested, m_removeCompletedAction, &QAction::trigger);
    // The toolbar is full of pictures; rarer commands sit behind its last button.
    auto *more = new QToolButton(m_toolBar);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
    more->setToolTip(tr("More"));
    more->setAccessibleName(tr("More"));
    more->setAutoRaise(true);
    more->setFixedSize(28, 54);
    more->setPopupMode(QToolButton::InstantPopup);
    // As the toolbar's other buttons: Tab walks the window's fields, and the
    // list's pop-up menu holds the same command.
    more->setFocusPolicy(qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_helpAction))->focusPolicy());
    auto *menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("moreMenu"));
    menu->addAction(m_removeCompletedAction);
    more->setMenu(menu);
    m_toolBar->addWidget(more)->setText(more->toolTip());

    connect(m_session, &ConversionSession::tasksPutBack, this, [this](int count) {
        statusBar()->showMessage(
            tr("Already in the list, put back in line to be converted again: %1").arg(count), 10000);
    });
}

void MainWindow::removeCompletedAtStart()
{
    if (m_settings.general().removeCompletedAtStart)
        removeCompletedTasks();
}
