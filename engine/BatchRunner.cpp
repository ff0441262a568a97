#include "engine/BatchRunner.h"

#include "engine/BatchSettings.h"
#include "engine/EncoderArguments.h"
#include "engine/EncoderRunner.h"
#include "engine/TaskArguments.h"
#include "platform/PathText.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype OutputTailBytes = 8192;
constexpr qsizetype FailureLines = 8;

// The last lines the encoder wrote (progress lines end in "\r", messages in
// "\n"), then how it ended.
QString FailureToolTip(const QByteArray &tail, bool truncated, int exitCode, bool crashed)
{
    QStringList lines = QString::fromUtf8(tail).split(QRegularExpression(QStringLiteral("[\r\n]")));
    if (truncated && !lines.isEmpty())
        lines.removeFirst();  // the cut-off end of an earlier line
    QStringList kept;
    for (const QString &line : std::as_const(lines)) {
        const QString text = line.trimmed();
        if (!text.isEmpty())
            kept << text;
    }
    kept = kept.mid(qMax<qsizetype>(0, kept.size() - FailureLines));
    kept << (crashed ? QStringLiteral("The encoder crashed.")
                     : QStringLiteral("The encoder ended with exit code %1.").arg(exitCode));
    return kept.join(QLatin1Char('\n'));
}

} // namespace

BatchStartCheck CheckBatchStart(const QString &outputDirText, int taskCount)
{
    if (outputDirText.isEmpty() || !QFileInfo(outputDirText).isDir())
        return BatchStartCheck::OutputDirMissing;
    if (taskCount == 0)
        return BatchStartCheck::NoTasks;
    return BatchStartCheck::Ready;
}

BatchRunner::BatchRunner(TaskListModel &tasks, QString encoderPath, QObject *parent)
    : QObject(parent), m_tasks(tasks), m_encoderPath(std::move(encoderPath)),
      m_clock([this] { return m_progress.TotalPercent(); })
{
    // A program that quits without closing its window still leaves no
    // encoder and no partial file behind.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &BatchRunner::Abort);
}

BatchRunner::~BatchRunner()
{
    Abort();
}

void BatchRunner::RunBatch(const QString &argumentString, std::function<QString()> outputDir,
                           const QString &currentExt, const BatchSettings &settings)
{
    if (m_state != BatchState::Idle || m_tasks.TaskCount() == 0)
        return;
    m_argumentString = StreamSelectionText(argumentString) + argumentString;
    m_outputDir = std::move(outputDir);
    m_currentExt = currentExt;
    m_settings = &settings;
    m_written.Clear();
    m_cleanedDirs.clear();

    // The tasks are taken by identity, so a row that moves still finds its
    // task; the list is disabled while the batch runs, but nothing here
    // relies on that.
    m_taskIds.clear();
    double totalSeconds = 0;
    QStringList inputs;
    for (int row = 0; row < m_tasks.TaskCount(); ++row) {
        ltvItemData task;
        m_tasks.ReadTask(row, -2, task);
        if (task.Status != TaskStatus::Unreadable)
            totalSeconds += task.ClipLengthSec;
        m_taskIds << m_tasks.TaskId(row);
        inputs << task.InputFile;
    }
    // Taken before any task writes, so that no output replaces an input that
    // a task still has to read, or that the user still has.
    m_inputs = inputTargets(inputs);
    m_next = 0;
    m_failed = 0;
    m_state = BatchState::Running;
    m_progress.StartBatch(totalSeconds);
    emit progressChanged(0, 0);
    m_clock.ResetAndStart();
    ScheduleNextTask();
}

void BatchRunner::Stop()
{
    if (m_state != BatchState::Running)
        return;
    m_state = BatchState::StopRequested;
    if (m_encoder)
        m_encoder->TerminateEncoder();
}

void BatchRunner::Abort()
{
    if (m_state == BatchState::Idle)
        return;
    ++m_step;
    m_state = BatchState::Idle;
    m_clock.Halt();
    // Destroying the encoder's runner kills the encoder and waits for it, so
    // the partial file can no longer grow once it is removed.
    delete m_encoder;
    m_encoder = nullptr;
    if (!m_partial.isEmpty()) {
        RemovePartial();
        WriteStatus(TaskStatus::Stopped, QString());
    }
}

void BatchRunner::ScheduleNextTask()
{
    // From the event loop, so that the window's pending events (a Stop, a
    // repaint, a clock tick) run between two tasks.
    const quint64 step = ++m_step;
    QTimer::singleShot(0, this, [this, step] {
        if (step == m_step)
            StartNextTask();
    });
}

void BatchRunner::StartNextTask()
{
    if (m_state == BatchState::Idle)
        return;
    if (m_next >= m_taskIds.size()) {
        // A Stop pressed after the last task ended still means no completion
        // action: the user may have pressed it to keep the machine on.
        if (m_state == BatchState::StopRequested)
            EndStopped();
        else
            EndBatch();
        return;
    }
    const int index = m_next;
    m_taskId = m_taskIds.at(index);
    const int row = m_tasks.RowOfTask(m_taskId);
    if (row < 0) {
        ++m_next;
        ScheduleNextTask();
        return;
    }
    if (m_state == BatchState::StopRequested) {
        // Stop came between two tasks: the one about to run is the stopped
        // one, and it is not started at all.
        WriteStatus(TaskStatus::Stopped, QString());
        EndStopped();
        return;
    }

    ltvItemData task;
    m_tasks.ReadTask(row, -2, task);
    // The encoder has already refused this input: it is passed by, keeps its
    // status and reason, and counts as failed.
    if (task.Status == TaskStatus::Unreadable) {
        ++m_failed;
        ++m_next;
        ScheduleNextTask();
        return;
    }
    m_progress.StartTask(task.ClipLengthSec);
    m_outputTail.clear();
    WriteStatus(TaskStatus::Converting, QString());
    emit taskStarted(row, FileNamePart(task.InputFile));

    m_naming = OutputNaming();
    m_naming.OutputDir = EnsureTrailingSeparator(m_outputDir ? m_outputDir() : QString());
    // Once per folder and batch, before this batch's first partial file there.
    if (!m_naming.OutputDir.isEmpty() && !m_cleanedDirs.contains(m_naming.OutputDir)) {
        m_cleanedDirs.insert(m_naming.OutputDir);
        RemoveStalePartials(m_naming.OutputDir);
    }
    m_naming.NewFilename = task.NewFilename;
    m_naming.NewExt = task.NewExt;
    m_naming.CurrentExt = m_currentExt;
    m_naming.InputFile = task.InputFile;
    m_naming.TaskNumber = index + 1;
    m_naming.RenameExisting = m_settings->RenameExisting();
    m_naming.Written = m_written;
    m_naming.Inputs = m_inputs;
    m_target = TaskOutputPath(m_naming);
    m_partial = PartialOutputPath(m_target, QCoreApplication::applicationPid());

    const QStringList arguments = ConvertArguments(
        task.InputFile, TaskSeekText(task.StartSec, task.FullStartSec, task.StartTime),
        TaskArgumentString(m_argumentString, task.ClipLengthSec, task.LengthSec), m_partial);
    if (!m_encoder) {
        m_encoder = new EncoderRunner(this);
        connect(m_encoder, &EncoderRunner::chunkRead, this, &BatchRunner::OnChunk);
        connect(m_encoder, &EncoderRunner::finished, this, &BatchRunner::OnEncoderFinished);
        connect(m_encoder, &EncoderRunner::failedToStart, this, &BatchRunner::OnEncoderFailedToStart);
    }
    m_encoder->Start(m_encoderPath, arguments);
}

void BatchRunner::OnChunk(const QByteArray &chunk)
{
    m_outputTail += chunk;
    if (m_outputTail.size() > 2 * OutputTailBytes)
        m_outputTail.remove(0, m_outputTail.size() - OutputTailBytes);
    if (m_progress.ExamineChunk(chunk))
        emit progressChanged(m_progress.CurrentPercent(), m_progress.TotalPercent());
}

void BatchRunner::OnEncoderFinished(int exitCode, bool crashed)
{
    if (m_state == BatchState::Idle)
        return;
    if (m_state == BatchState::StopRequested) {
        RemovePartial();
        WriteStatus(TaskStatus::Stopped, QString());
        EndStopped();
        return;
    }

    // The exit decides, not the end of the output: an encoder that could not
    // read its input or refused a switch has not converted anything.
    bool converted = !crashed && exitCode == 0;
    QString toolTip;
    if (converted) {
        converted = MoveOntoTarget(&toolTip);
        if (converted)
            m_written.Add(m_target);
    } else {
        const bool truncated = m_outputTail.size() >= OutputTailBytes;
        toolTip = FailureToolTip(m_outputTail.right(OutputTailBytes), truncated, exitCode, crashed);
    }
    if (!converted) {
        RemovePartial();
        ++m_failed;
    }
    m_partial.clear();
    WriteStatus(converted ? TaskStatus::Complete : BatchTexts::Failed, toolTip);
    m_progress.EndTask(converted, m_next + 1 >= m_taskIds.size());
    emit progressChanged(m_progress.CurrentPercent(), m_progress.TotalPercent());
    ++m_next;
    ScheduleNextTask();
}

void BatchRunner::OnEncoderFailedToStart(const QString &errorText)
{
    if (m_state == BatchState::Idle)
        return;
    RemovePartial();
    WriteStatus(BatchTexts::Failed, errorText);
    m_clock.Halt();
    m_state = BatchState::Idle;
    emit batchFailedToStart(BatchTexts::CreateProcessFailed);
}

bool BatchRunner::MoveOntoTarget(QString *error)
{
    if (m_naming.RenameExisting) {
        // Something may have taken the name while the encoder ran; the rule
        // then picks the next free one, and the move itself never replaces.
        if (IsPathTaken(m_target))
            m_target = TaskOutputPath(m_naming);
        QFile partial(m_partial);
        if (partial.rename(m_target))
            return true;
        *error = QStringLiteral("The output could not be moved to %1: %2").arg(m_target, partial.errorString());
        return false;
    }
    // Under overwrite the finished file replaces the old one in one step.
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) == 0)
        return true;
    *error = QStringLiteral("The output could not be moved to %1: %2")
                 .arg(m_target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void BatchRunner::RemovePartial()
{
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
    m_partial.clear();
}

void BatchRunner::WriteStatus(const QString &status, const QString &toolTip)
{
    const int row = m_tasks.RowOfTask(m_taskId);
    if (row < 0)
        return;
    ltvItemData task;
    task.Status = status;
    m_tasks.WriteTask(row, 2, task);
    m_tasks.SetToolTip(row, toolTip);
}

void BatchRunner::EndStopped()
{
    m_clock.Halt();
    m_state = BatchState::Idle;
    emit batchStopped();
}

void BatchRunner::EndBatch()
{
    m_clock.Halt();
    m_state = BatchState::Idle;
    emit batchFinished(m_failed, static_cast<int>(m_taskIds.size()));
}
