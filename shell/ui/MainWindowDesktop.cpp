// What the window keeps and tells beyond its own controls: the encoder's log
// of each task, the desktop's launcher and notifications, the questions
// before a close or a Clear would throw work away, and the countdown before
// the computer is turned off.
#include "shell/ui/MainWindow.h"

#include "engine/BatchRunner.h"
#include "engine/TaskLogStore.h"
#include "platform/PathText.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "shell/BatchDesktopReport.h"
#include "shell/ui/PowerOffCountdown.h"
#include "shell/ui/ProgressPanel.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/LogWindow.h"
#include "tasks/ui/TaskListView.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::connectDesktop()
{
    m_logs = new TaskLogStore(QDir::cleanPath(m_layout.logDir), this);
    connect(m_runner, &BatchRunner::jobStarted, this, [this](quint64 id) { m_convertingTask = id; });
    connect(m_runner, &BatchRunner::commandStarted, m_logs, &TaskLogStore::beginLog);
    connect(m_runner, &BatchRunner::outputRead, m_logs, &TaskLogStore::appendOutput);
    connect(m_runner, &BatchRunner::jobNoted, this, [this](quint64 id, const QStringList &notes) {
        for (const QString &line : notes)
            m_logs->appendOutput(id, QStringLiteral("Kelvane: %1\n").arg(line).toUtf8());
        m_tasks->setOutputNotes(id, notes);
    });
    connect(m_runner, &BatchRunner::jobFinished, m_logs, [this](quint64 id, JobResult result, const QString &detail) {
        // The encoder exited 0; the log says why the task is not plainly complete.
        if (result == JobResult::CompleteWithWarnings)
            m_logs->appendOutput(id, (QLatin1Char('\n') + tr("Kelvane: complete with warnings.") + QLatin1Char('\n')
                                      + detail + QLatin1Char('\n'))
                                         .toUtf8());
        m_logs->endLog(id);
    });
    m_taskView->setHasLog([this](quint64 id) { return m_logs->hasLog(id); });
    connect(m_taskView, &TaskListView::showLogRequested, this, [this](int row) {
        runGuarded([this, row] { showTaskLog(m_tasks->taskId(row)); }, this);
    });
    connect(m_progressPanel, &ProgressPanel::showLogRequested, this, [this] {
        runGuarded([this] { showTaskLog(m_convertingTask); }, this);
    });

    m_desktopReport = new BatchDesktopReport(nullptr, [this] { return isActiveWindow(); }, this);
    connect(m_runner, &BatchRunner::progressChanged, m_desktopReport,
            [this](int, int totalPercent) { m_desktopReport->showProgress(totalPercent); });
}

void MainWindow::setDesktopNotifier(DesktopNotifier *notifier)
{
    m_desktopReport->setNotifier(notifier);
}

void MainWindow::showTaskLog(quint64 taskId)
{
    if (!m_logs->hasLog(taskId))
        return;
    for (LogWindow *window : findChildren<LogWindow *>(Qt::FindDirectChildrenOnly)) {
        if (window->taskId() == taskId) {
            window->raise();
            window->activateWindow();
            return;
        }
    }
    const int row = m_tasks->rowOfTask(taskId);
    const QString name = row >= 0 ? fileNamePart(m_tasks->task(row).inputPath) : QString();
    auto *window = new LogWindow(m_logs, taskId, tr("Log: %1").arg(name), this);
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
    const bool converting = m_runner && m_runner->state() != BatchState::Idle;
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
