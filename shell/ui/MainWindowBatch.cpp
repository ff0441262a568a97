// The batch as the window shows it: Start and Stop, batch mode, the progress
// panel and the messages and actions at the end of a batch. The runner does
// the work; this file only wires it to the controls.
#include "shell/ui/MainWindow.h"

#include "engine/BatchRunner.h"
#include "engine/CompletionAction.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "shell/BatchDesktopReport.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ui/ProgressPanel.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/ui/TaskListView.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

void showBatchMessage(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
                      std::function<void()> dismissed = {})
{
    UserMessage::show(parent, icon, caption, text,
                      {.objectName = QStringLiteral("batchMessage"), .dismissed = std::move(dismissed)});
}

} // namespace

void MainWindow::connectBatchRunner()
{
    openDirectory = [](const QString &dir) { openWithDesktop(dir); };

    m_runner = new BatchRunner(m_encoderPath, this);
    connect(this, &MainWindow::batchStartRequested, this, [this] { runGuarded([this] { beginBatch(); }, this); });
    connect(this, &MainWindow::batchStopRequested, m_runner, &BatchRunner::stop);

    connect(m_runner, &BatchRunner::jobStarted, this,
            [this](quint64 id) { m_tasks->setStatus(id, TaskStatus::Converting); });
    connect(m_runner, &BatchRunner::currentJobChanged, this, [this](quint64 id) {
        m_progressPanel->setConvertingFile(fileNamePart(m_tasks->taskById(id).inputPath));
        m_taskView->scrollToRow(m_tasks->rowOfTask(id));
    });
    connect(m_runner, &BatchRunner::progressRead, m_tasks, &TaskListModel::setConvertPercent);
    connect(m_runner, &BatchRunner::partialOutputMade, m_tasks, &TaskListModel::setPartialPath);
    connect(m_runner, &BatchRunner::jobFinished, this, [this](quint64 id, JobResult result, const QString &detail) {
        if (result == JobResult::CompleteWithWarnings)
            ++m_warnedTasks;
        m_tasks->setStatus(id, taskStatusFor(result), detail);
    });
    connect(m_runner, &BatchRunner::progressChanged, m_progressPanel, &ProgressPanel::setProgress);
    connect(&m_runner->clock(), &BatchClock::elapsedTextChanged, m_progressPanel, &ProgressPanel::setElapsedText);
    connect(&m_runner->clock(), &BatchClock::remainingTextChanged, m_progressPanel, &ProgressPanel::setRemainingText);
    connect(m_runner, &BatchRunner::batchStopped, this, [this] { onBatchStopped(); });
    connect(m_runner, &BatchRunner::batchFailedToStart, this,
            [this](const QString &message) { onBatchFailedToStart(message); });
    // One message for the whole batch; the tasks not started wait.
    connect(m_runner, &BatchRunner::batchHalted, this, [this](const QString &message) { onBatchFailedToStart(message); });
    connect(m_runner, &BatchRunner::batchFinished, this,
            [this](int failedCount, int jobCount) {
                // The tasks passed by count among the failed ones.
                runGuarded([&] { onBatchFinished(failedCount + m_passedTasks, jobCount + m_passedTasks); }, this);
            });
}

void MainWindow::beginBatch()
{
    // A Start while a batch runs (only a direct call can make one) changes
    // nothing.
    if (m_batchMode)
        return;
    m_taskView->setFocus();
    switch (checkBatchStart(m_outputFolderEdit->text(), m_tasks->taskCount())) {
    case BatchStartCheck::OutputDirMissing:
        offerToCreateOutputFolder();
        return;
    case BatchStartCheck::NoTasks:
        return;
    case BatchStartCheck::Ready:
        break;
    }
    // Said before any task is touched: without an encoder none has failed.
    if (!isRunnableProgram(m_encoderPath)) {
        showBatchMessage(this, QMessageBox::Warning, BatchTexts::EncoderMissingCaption(),
                         BatchTexts::EncoderMissingText(m_encoderPath));
        return;
    }
    if (allTasksComplete(*m_tasks)) {
        askToConvertAllAgain();
        return;
    }

    // The argument string is fixed for the whole batch. It is built before
    // batch mode begins: a profile that cannot be read is reported and leaves
    // the window as it was, not stuck in batch mode with nothing running.
    const Result<QString> arguments = encoderArgumentsNow();
    if (!showIfFailed(arguments, this))
        return;
    // The controls stay locked while the batch runs; the batch keeps the
    // folder and the settings it started with all the same.
    m_batchOutputDir = m_outputFolderEdit->text();
    m_batchSettings = m_settings.snapshot();
    const BatchPlan plan = planBatch(*m_tasks, m_batchOutputDir, m_currentExt, *arguments);
    m_passedTasks = int(plan.passedInputs.size());
    m_warnedTasks = 0;
    enterBatchMode();
    m_progressPanel->reset();
    m_idleFace->hide();
    m_progressPanel->show();
    if (plan.jobs.isEmpty()) {
        // Every task was passed by: the batch ends, from the event loop like
        // any other, with all of them failed.
        QTimer::singleShot(0, this, [this] {
            if (m_batchMode)
                runGuarded([this] { onBatchFinished(m_passedTasks, m_passedTasks); }, this);
        });
        return;
    }
    m_runner->runBatch(plan.jobs, m_batchSettings, plan.passedInputs + plan.keptPaths);
}

void MainWindow::enterBatchMode()
{
    m_batchMode = true;
    m_preview->stopPreview();
    enableIdleControls(false);
}

void MainWindow::leaveBatchMode()
{
    enableIdleControls(true);
    m_batchMode = false;
    // What a later start handed over meanwhile joins the list now.
    if (!m_handedOverDuringBatch.isEmpty())
        addHandedOverInputs(std::exchange(m_handedOverDuringBatch, {}));
}

void MainWindow::enableIdleControls(bool enabled)
{
    for (QAction *action : {m_addFilesAction, m_addFolderAction, m_moveUpAction, m_moveDownAction, m_removeAction,
                            m_clearAction, m_startAction, m_settingsAction})
        action->setEnabled(enabled);
    for (QWidget *widget : {static_cast<QWidget *>(m_taskView), static_cast<QWidget *>(m_paneSplitter),
                            static_cast<QWidget *>(m_profilePanel)})
        widget->setEnabled(enabled);
    // During a batch a drop would add rows, and probe them, behind its back.
    setAcceptDrops(enabled);
    m_stopAction->setEnabled(!enabled);
}

// Each end of a batch returns the window to idle before its message shows:
// the message is about a batch that has ended, and its box keeps the window
// from taking input until it is read.
void MainWindow::onBatchStopped()
{
    backToIdle();
    showBatchMessage(this, QMessageBox::Information, BatchTexts::StoppedCaption(), BatchTexts::StoppedText());
}

void MainWindow::onBatchFailedToStart(const QString &message)
{
    backToIdle();
    showBatchMessage(this, QMessageBox::NoIcon, QApplication::applicationName(), message);
}

void MainWindow::onBatchFinished(int failedCount, int taskCount)
{
    m_desktopReport->announceFinished(failedCount, taskCount);
    CompletionHooks hooks;
    hooks.powerOff = m_powerOff;
    hooks.closeMainWindow = [this] { close(); };
    hooks.showMessage = [this](const CompletionMessage &message, std::function<void()> dismissed) {
        showBatchMessage(this, message.warning ? QMessageBox::Warning : QMessageBox::Information, message.caption,
                         message.text, std::move(dismissed));
    };
    hooks.openDirectory = [this](const QString &dir) {
        if (openDirectory)
            openDirectory(dir);
    };
    hooks.countDownToPowerOff = [this](std::function<void()> proceed, std::function<void()> cancelled) {
        countDownToPowerOff(std::move(proceed), std::move(cancelled));
    };
    runCompletionStep(m_batchSettings, BatchCounts{failedCount, m_warnedTasks, taskCount}, m_batchOutputDir, hooks,
                      [this] { backToIdle(); });
}

void MainWindow::backToIdle()
{
    m_desktopReport->clearProgress();
    m_progressPanel->hide();
    m_idleFace->show();
    leaveBatchMode();
}

void MainWindow::abortBatch()
{
    if (!m_runner || m_runner->state() == BatchState::Idle)
        return;
    m_runner->abort();
    backToIdle();
}
