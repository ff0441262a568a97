// The batch as the window shows it: Start and Stop, batch mode, the progress
// panel and the messages and actions at the end of a batch. The runner does
// the work; this file only wires it to the controls.
#include "shell/ui/Main.h"

#include "engine/BatchRunner.h"
#include "engine/CompletionAction.h"
#include "engine/TimeText.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/ErrorDisplay.h"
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
#include <QToolTip>

namespace {

// How the task list draws its rows.
class TaskItemDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The length shows in whole seconds, hh:mm:ss like every other time the
    // window shows; the record keeps the encoder's own text.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == TaskListModel::ColLength) {
            const double seconds = TimeTextToSeconds(option->text);
            if (seconds >= 0)
                option->text = SecondsToTimeText(double(RoundHalfEven(seconds)));
        }
    }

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

    m_runner = new BatchRunner(*m_tasks, m_encoderPath, this);
    connect(this, &TMainForm::batchStartRequested, this, [this] { RunGuarded([this] { StartBatch(); }, this); });
    connect(this, &TMainForm::batchStopRequested, m_runner, &BatchRunner::Stop);

    connect(m_runner, &BatchRunner::taskStarted, this, [this](int row, const QString &fileName) {
        labConvertingFile->setText(fileName);
        ltvTask->scrollTo(m_tasks->index(row, 0));
    });
    connect(m_runner, &BatchRunner::progressChanged, this, [this](int current, int total) {
        // The bars clamp; the labels show what the bars hold.
        pgbCurrent->setValue(current);
        pgbTotal->setValue(total);
        labCurProgress->setText(PercentText(pgbCurrent->value()));
        labTotalProgress->setText(PercentText(pgbTotal->value()));
    });
    connect(&m_runner->Clock(), &BatchClock::elapsedTextChanged, labElapsed, &QLabel::setText);
    connect(&m_runner->Clock(), &BatchClock::remainingTextChanged, labRemaining, &QLabel::setText);
    connect(m_runner, &BatchRunner::batchStopped, this, [this] { BatchStopped(); });
    connect(m_runner, &BatchRunner::batchFailedToStart, this,
            [this](const QString &message) { BatchFailedToStart(message); });
    connect(m_runner, &BatchRunner::batchFinished, this,
            [this](int failedCount, int taskCount) { RunGuarded([&] { BatchFinished(failedCount, taskCount); }, this); });
}

void TMainForm::StartBatch()
{
    // A Start while a batch runs (only a direct call can make one) changes
    // nothing.
    if (m_batchMode)
        return;
    ltvTask->setFocus();
    switch (CheckBatchStart(edtOutputdir->text(), m_tasks->TaskCount())) {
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
    EnterBatchMode();
    ResetProgressPanel();
    panBottomCenter->hide();
    panBottomLeft->show();
    m_runner->RunBatch(arguments, [this] { return edtOutputdir->text(); }, m_currentExt, BatchSettingsNow());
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
        ShowBatchMessage(this, message.Warning ? QMessageBox::Warning : QMessageBox::Information, message.Caption,
                         message.Text, std::move(dismissed));
    };
    hooks.openDirectory = [this](const QString &dir) {
        if (OpenDirectory)
            OpenDirectory(dir);
    };
    RunCompletionStep(BatchSettingsNow(), failedCount, taskCount, edtOutputdir->text(), hooks, [this] { BackToIdle(); });
}

void TMainForm::BackToIdle()
{
    panBottomLeft->hide();
    panBottomCenter->show();
    LeaveBatchMode();
}

void TMainForm::AbortBatch()
{
    if (!m_runner || m_runner->State() == BatchState::Idle)
        return;
    m_runner->Abort();
    BackToIdle();
}
