// The batch as the window shows it: Start and Stop, batch mode, the progress
// panel and the messages and actions at the end of a batch. The session runs
// the batch; this file only shows it.
#include "shell/ui/MainWindow.h"

#include "platform/FolderWriting.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/UserMessage.h"
#include "shell/ConversionSession.h"
#include "shell/SessionTexts.h"
#include "tasks/TaskListModel.h"
#include "shell/ui/ProfilePanel.h"
#include "shell/ui/ProgressPanel.h"
#include "tasks/ui/PreviewPane.h"
#include "tasks/ui/TaskListView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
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

void MainWindow::connectBatch()
{
    // Asked for by the settings, not by a click: a line in the status bar,
    // not another box after the completion's, says when nothing opened it.
    openDirectory = [this](const QString &dir) {
        openWithDesktop(dir, this, [this, dir] {
            statusBar()->showMessage(outputFolderNotOpenedText(dir).replace(QLatin1Char('\n'), QLatin1Char(' ')), 20000);
        });
    };

    connect(m_session, &ConversionSession::batchStarted, this, [this] { enterBatchMode(); });
    connect(m_session, &ConversionSession::startRefused, this,
            [this](StartVerdict verdict) { runGuarded([&] { answerStart(verdict); }, this); });
    connect(m_session, &ConversionSession::currentTaskChanged, this, [this](quint64 id) {
        m_progressPanel->setConvertingFile(fileNamePart(m_tasks->taskById(id).inputPath));
        m_taskView->scrollToRow(m_tasks->rowOfTask(id));
    });
    connect(m_session, &ConversionSession::progressChanged, m_progressPanel, &ProgressPanel::setProgress);
    connect(m_session, &ConversionSession::elapsedTextChanged, m_progressPanel, &ProgressPanel::setElapsedText);
    connect(m_session, &ConversionSession::remainingTextChanged, m_progressPanel, &ProgressPanel::setRemainingText);
    connect(m_session, &ConversionSession::batchEnded, this,
            [this](const BatchOutcome &outcome) { runGuarded([&] { batchEnded(outcome); }, this); });
}

void MainWindow::startBatch()
{
    // A Start while a batch runs (only a direct call can make one) changes
    // nothing.
    if (m_batchMode)
        return;
    m_taskView->setFocus();
    const QString outputDir = m_outputFolderEdit->text();
    makeDefaultOutputFolder(outputDir);
    // A start that could not begin anyway is answered before the profile is
    // read, so a broken profile does not hide the real reason.
    if (m_session->isAddingIdle()) {
        const StartVerdict verdict = m_session->verdictFor(outputDir);
        if (verdict != StartVerdict::Started) {
            answerStart(verdict);
            return;
        }
    }
    // The profile's arguments are fixed for the whole batch. They are built before
    // batch mode begins: a profile that cannot be read is reported and leaves
    // the window as it was, not stuck in batch mode with nothing running.
    const Result<QStringList> arguments = encoderArgumentsNow();
    if (!showIfFailed(arguments, this))
        return;
    answerStart(m_session->start(BatchRequest{.outputDir = outputDir,
                                              .extension = m_currentExt,
                                              .profileArguments = *arguments,
                                              .settings = m_settings.snapshot()}));
}

void MainWindow::answerStart(StartVerdict verdict)
{
    switch (verdict) {
    case StartVerdict::OutputFolderMissing:
        offerToCreateOutputFolder();
        return;
    case StartVerdict::EncoderMissing:
        showBatchMessage(this, QMessageBox::Warning, SessionTexts::verdictCaption(verdict),
                         SessionTexts::verdictText(verdict, m_session->encoderPath()));
        return;
    case StartVerdict::AllComplete:
        askToConvertAllAgain();
        return;
    case StartVerdict::NothingToConvert:
        showBatchMessage(this, QMessageBox::Information, SessionTexts::verdictCaption(verdict),
                         SessionTexts::verdictText(verdict, QString()));
        return;
    case StartVerdict::OutputFolderNotWritable: {
        const QString dir = m_outputFolderEdit->text();
        showBatchMessage(this, QMessageBox::Warning, SessionTexts::verdictCaption(verdict),
                         SessionTexts::outputFolderNotWritableText(dir, checkFolderWritable(dir).reason()),
                         [this] { m_outputFolderEdit->setFocus(); });
        return;
    }
    case StartVerdict::Started:
    case StartVerdict::WaitingForProbes:
    case StartVerdict::AlreadyRunning:
    case StartVerdict::NoTasks:
        return;
    }
}

void MainWindow::stopBatch()
{
    m_session->stop();
}

void MainWindow::enterBatchMode()
{
    m_batchMode = true;
    m_preview->stopPreview();
    enableIdleControls(false);
    m_progressPanel->reset();
    m_idleFace->hide();
    m_progressPanel->show();
}

void MainWindow::leaveBatchMode()
{
    enableIdleControls(true);
    m_batchMode = false;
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
void MainWindow::batchEnded(const BatchOutcome &outcome)
{
    // What was handed over during the batch joins the list once this
    // returns; what of it could not be added is said then.
    QTimer::singleShot(0, this, [this] {
        if (m_shown)
            reportStartupInputProblems();
    });
    switch (outcome.kind) {
    case BatchOutcome::Stopped:
        backToIdle();
        showBatchMessage(this, QMessageBox::Information, SessionTexts::stoppedCaption(), outcome.message);
        return;
    case BatchOutcome::FailedToStart:
        backToIdle();
        showBatchMessage(this, QMessageBox::NoIcon, QApplication::applicationName(), outcome.message);
        return;
    case BatchOutcome::Finished:
        break;
    }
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
    m_session->runCompletionStep(hooks, [this] { backToIdle(); });
}

void MainWindow::backToIdle()
{
    m_progressPanel->hide();
    m_idleFace->show();
    leaveBatchMode();
}

void MainWindow::abortBatch()
{
    if (!m_session->isRunning())
        return;
    m_session->abort();
    backToIdle();
}
