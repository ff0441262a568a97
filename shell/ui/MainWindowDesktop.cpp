// What the window keeps and tells beyond its own controls: the encoder's log
// of each task, the desktop's launcher and notifications, the questions
// before a close or a Clear would throw work away, and the countdown before
// the computer is turned off.
#include "shell/ui/MainWindow.h"

#include "platform/PathText.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "shell/ConversionSession.h"
#include "shell/ui/PowerOffCountdown.h"
#include "shell/ui/ProgressPanel.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/LogWindow.h"
#include "tasks/ui/TaskListView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::connectDesktop()
{
    m_taskView->setHasLog([this](quint64 id) { return m_session->hasLog(id); });
    connect(m_taskView, &TaskListView::showLogRequested, this, [this](int row) {
        runGuarded([this, row] { showTaskLog(m_tasks->taskId(row)); }, this);
    });
    connect(m_progressPanel, &ProgressPanel::showLogRequested, this, [this] {
        runGuarded([this] { showTaskLog(m_session->convertingTask()); }, this);
    });
    connect(m_session, &ConversionSession::queueSaveFailed, this,
            [this](const QString &message) { showErrorMessage(message, this); });
}

void MainWindow::setDesktopNotifier(DesktopNotifier *notifier)
{
    m_session->setDesktopNotifier(notifier, [this] { return isActiveWindow(); });
}

TaskLogStore *MainWindow::taskLogs() const
{
    return m_session->logs();
}

void MainWindow::showTaskLog(quint64 taskId)
{
    if (!m_session->hasLog(taskId))
        return;
    for (LogWindow *window : findChildren<LogWindow *>(Qt::FindDirectChildrenOnly)) {
        if (window->taskId() == taskId) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
    const int row = m_tasks->rowOfTask(taskId);
    const QString input = row >= 0 ? m_tasks->task(row).inputPath : QString();
    const QString name = fileNamePart(input);
    // Two inputs of one name in different folders need the folder to be told apart.
    bool nameShared = false;
    for (int other = 0; other < m_tasks->taskCount() && !nameShared; ++other) {
        const QString path = m_tasks->task(other).inputPath;
        nameShared = other != row && path != input && fileNamePart(path) == name;
    }
    const QString title = nameShared ? tr("Log: %1 (in %2)").arg(name, QDir::toNativeSeparators(QFileInfo(input).absolutePath()))
                                     : tr("Log: %1").arg(name);
    auto *window = new LogWindow(taskLogs(), taskId, title, this);
    window->show();
}

void MainWindow::askQuestion(const QString &text, std::function<void()> yes)
{
    // One question at a time; a second request while one is open waits for it.
    if (m_question)
        return;
    m_question = UserMessage::ask(this, QApplication::applicationName(), text, std::move(yes),
                                  {.objectName = QStringLiteral("questionBox"), .defaultButton = QMessageBox::No});
}

void MainWindow::clearTasks()
{
    const int count = m_tasks->taskCount();
    if (count <= 1) {
        clearAllTasks();
        return;
    }
    askQuestion(tr("Remove all %1 tasks from the list?").arg(count), [this] { clearAllTasks(); });
}

bool MainWindow::mayCloseNow()
{
    const bool converting = m_session->isRunning();
    if (converting && !m_closeWithoutAsking) {
        askQuestion(tr("A conversion is running. Stop it and quit?"), [this] {
            m_closeWithoutAsking = true;
            close();
        });
        return false;
    }
    // Closing is no longer a reason to turn the computer off.
    if (m_countdown) {
        m_countdown->disconnect(this);
        m_countdown->deleteLater();
        m_countdown = nullptr;
    }
    // The logs are about this window's tasks; they go with it.
    for (LogWindow *window : findChildren<LogWindow *>(Qt::FindDirectChildrenOnly))
        window->close();
    return true;
}

void MainWindow::closeForSessionEnd()
{
    m_closeWithoutAsking = true;
    close();
}

void MainWindow::setPowerOffCountdown(int seconds, int tickMs)
{
    m_powerOffSeconds = seconds;
    m_powerOffTickMs = tickMs;
}

PowerOffCountdown *MainWindow::powerOffCountdown() const
{
    return m_countdown;
}

void MainWindow::countDownToPowerOff(std::function<void()> proceed, std::function<void()> cancelled)
{
    auto *countdown = new PowerOffCountdown(m_powerOffSeconds, m_powerOffTickMs, this);
    countdown->setAttribute(Qt::WA_DeleteOnClose);
    connect(countdown, &QDialog::finished, this,
            [this, proceed = std::move(proceed), cancelled = std::move(cancelled)](int result) {
                m_countdown = nullptr;
                runGuarded(result == QDialog::Accepted ? proceed : cancelled, this);
            });
    m_countdown = countdown;
    countdown->open();
}
