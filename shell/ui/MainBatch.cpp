// The batch as the window shows it: Start and Stop, batch mode, the progress
// panel and the messages and actions at the end of a batch. The runner does
// the work; this file only wires it to the controls.
#include "shell/ui/Main.h"

#include "engine/BatchRunner.h"
#include "engine/CompletionAction.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"
#include "tasks/ui/PreviewPane.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace {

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
            const QString text = index.data(Qt::ToolTipRole).toString();
            if (!text.isEmpty()) {
                QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap),
                                   view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

// Shows a message without blocking and calls dismissed once it has closed.
void ShowBatchMessage(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
                      std::function<void()> dismissed = {})
{
    auto *box = new QMessageBox(icon, caption, text, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("batchMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (dismissed) {
        QObject::connect(box, &QMessageBox::finished, parent,
                         [dismissed = std::move(dismissed)](int) { RunGuarded(dismissed); });
    }
    box->open();
}

QString PercentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace

void TMainForm::BuildBatch()
{
    OpenDirectory = [](const QString &dir) { OpenWithDesktop(dir); };
    ltvTask->setItemDelegate(new TaskItemDelegate(ltvTask));

    m_runner = new BatchRunner(m_encoderPath, this);
    connect(this, &TMainForm::batchStartRequested, this, [this] { RunGuarded([this] { startBatch(); }, this); });
    connect(this, &TMainForm::batchStopRequested, m_runner, &BatchRunner::stop);

    connect(m_runner, &BatchRunner::jobStarted, this, [this](quint64 id) {
        m_tasks->setStatus(id, TaskStatus::Converting);
        labConvertingFile->setText(fileNamePart(m_tasks->taskById(id).inputPath));
        ltvTask->scrollTo(m_tasks->index(m_tasks->rowOfTask(id), 0));
    });
    connect(m_runner, &BatchRunner::jobFinished, this, [this](quint64 id, JobResult result, const QString &detail) {
        m_tasks->setStatus(id, taskStatusFor(result), detail);
    });
    connect(m_runner, &BatchRunner::progressChanged, this, [this](int current, int total) {
        // The bars clamp; the labels show what the bars hold.
        pgbCurrent->setValue(current);
        pgbTotal->setValue(total);
        labCurProgress->setText(PercentText(pgbCurrent->value()));
        labTotalProgress->setText(PercentText(pgbTotal->value()));
    });
    connect(&m_runner->clock(), &BatchClock::elapsedTextChanged, labElapsed, &QLabel::setText);
    connect(&m_runner->clock(), &BatchClock::remainingTextChanged, labRemaining, &QLabel::setText);
    connect(m_runner, &BatchRunner::batchStopped, this, [this] { BatchStopped(); });
    connect(m_runner, &BatchRunner::batchFailedToStart, this,
            [this](const QString &message) { BatchFailedToStart(message); });
    connect(m_runner, &BatchRunner::batchFinished, this,
            [this](int failedCount, int jobCount) {
                // The tasks passed by count among the failed ones.
                RunGuarded([&] { BatchFinished(failedCount + m_passedTasks, jobCount + m_passedTasks); }, this);
            });
}

void TMainForm::startBatch()
{
    // A Start while a batch runs (only a direct call can make one) changes
    // nothing.
    if (m_batchMode)
        return;
    ltvTask->setFocus();
    switch (checkBatchStart(edtOutputdir->text(), m_tasks->taskCount())) {
    case BatchStartCheck::OutputDirMissing:
        edtOutputdir->setFocus();
        ShowBatchMessage(this, QMessageBox::Information, BatchTexts::OutputDirMissingCaption,
                         BatchTexts::OutputDirMissingText, [this] { edtOutputdir->setFocus(); });
        return;
    case BatchStartCheck::NoTasks:
        return;
    case BatchStartCheck::Ready:
        break;
    }

    // The argument string is fixed for the whole batch. It is built before
    // batch mode begins: a profile that cannot be read is reported and leaves
    // the window as it was, not stuck in batch mode with nothing running.
    const QString arguments = encoderArgumentsNow();
    // The controls stay locked while the batch runs; the batch keeps the
    // folder and the settings it started with all the same.
    m_batchOutputDir = edtOutputdir->text();
    m_batchSettings = BatchSettingsNow().snapshot();
    const BatchPlan plan = planBatch(*m_tasks, m_batchOutputDir, m_currentExt, arguments);
    m_passedTasks = int(plan.passedInputs.size());
    EnterBatchMode();
    ResetProgressPanel();
    panBottomCenter->hide();
    panBottomLeft->show();
    if (plan.jobs.isEmpty()) {
        // Every task was passed by: the batch ends, from the event loop like
        // any other, with all of them failed.
        QTimer::singleShot(0, this, [this] {
            if (m_batchMode)
                RunGuarded([this] { BatchFinished(m_passedTasks, m_passedTasks); }, this);
        });
        return;
    }
    m_runner->runBatch(plan.jobs, m_batchSettings, plan.passedInputs);
}

void TMainForm::EnterBatchMode()
{
    m_batchMode = true;
    panPreview->StopPreview();
    EnableIdleControls(false);
}

void TMainForm::LeaveBatchMode()
{
    EnableIdleControls(true);
    m_batchMode = false;
}

void TMainForm::EnableIdleControls(bool enabled)
{
    for (QAction *action : {actAddFile, actAddDir, actUp, actDown, actRemove, actClear, actStart, actSetting})
        action->setEnabled(enabled);
    for (QWidget *widget : {static_cast<QWidget *>(ltvTask), static_cast<QWidget *>(panSplitter),
                            static_cast<QWidget *>(gpbProfile)})
        widget->setEnabled(enabled);
    // During a batch a drop would add rows, and probe them, behind its back.
    setAcceptDrops(enabled);
    actStop->setEnabled(!enabled);
}

void TMainForm::ResetProgressPanel()
{
    labConvertingFile->clear();
    labElapsed->clear();
    labRemaining->clear();
    pgbCurrent->setValue(0);
    pgbTotal->setValue(0);
    labCurProgress->setText(PercentText(0));
    labTotalProgress->setText(PercentText(0));
}

// Each end of a batch returns the window to idle before its message shows:
// the message is about a batch that has ended, and its box keeps the window
// from taking input until it is read.
void TMainForm::BatchStopped()
{
    BackToIdle();
    ShowBatchMessage(this, QMessageBox::Information, BatchTexts::StoppedCaption, BatchTexts::StoppedText);
}

void TMainForm::BatchFailedToStart(const QString &message)
{
    BackToIdle();
    ShowBatchMessage(this, QMessageBox::NoIcon, QApplication::applicationName(), message);
}

void TMainForm::BatchFinished(int failedCount, int taskCount)
{
    CompletionHooks hooks;
    hooks.powerOff = m_powerOff;
    hooks.closeMainWindow = [this] { close(); };
    hooks.showMessage = [this](const CompletionMessage &message, std::function<void()> dismissed) {
        ShowBatchMessage(this, message.warning ? QMessageBox::Warning : QMessageBox::Information, message.caption,
                         message.text, std::move(dismissed));
    };
    hooks.openDirectory = [this](const QString &dir) {
        if (OpenDirectory)
            OpenDirectory(dir);
    };
    runCompletionStep(m_batchSettings, failedCount, taskCount, m_batchOutputDir, hooks, [this] { BackToIdle(); });
}

void TMainForm::BackToIdle()
{
    panBottomLeft->hide();
    panBottomCenter->show();
    LeaveBatchMode();
}

void TMainForm::AbortBatch()
{
    if (!m_runner || m_runner->state() == BatchState::Idle)
        return;
    m_runner->abort();
    BackToIdle();
}
