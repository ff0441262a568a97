#include "engine/BatchRunner.h"

#include "engine/EncoderArguments.h"
#include "engine/EncoderRunner.h"
#include "engine/TaskArguments.h"
#include "platform/PathText.h"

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
QString failureToolTip(const QByteArray &tail, bool truncated, int exitCode, bool crashed)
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
    kept << (crashed ? QCoreApplication::translate("BatchRunner", "The encoder crashed.")
                     : QCoreApplication::translate("BatchRunner", "The encoder ended with exit code %1.")
                           .arg(exitCode));
    return kept.join(QLatin1Char('\n'));
}

} // namespace

BatchStartCheck checkBatchStart(const QString &outputDirText, int taskCount)
{
    if (outputDirText.isEmpty() || !QFileInfo(outputDirText).isDir())
        return BatchStartCheck::OutputDirMissing;
    if (taskCount == 0)
        return BatchStartCheck::NoTasks;
    return BatchStartCheck::Ready;
}

BatchRunner::BatchRunner(QString encoderPath, QObject *parent)
    : QObject(parent), m_encoderPath(std::move(encoderPath)),
      m_clock([this] { return m_progress.totalPercent(); })
{
    // A program that quits without closing its window still leaves no
    // encoder and no partial file behind.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &BatchRunner::abort);
}

BatchRunner::~BatchRunner()
{
    abort();
}

void BatchRunner::runBatch(const QList<BatchJob> &jobs, const BatchSettingsSnapshot &settings,
                           const QStringList &otherInputs)
{
    if (m_state != BatchState::Idle || jobs.isEmpty())
        return;
    m_jobs = jobs;
    m_settings = settings;
    m_written.clear();
    m_cleanedDirs.clear();

    double totalSeconds = 0;
    QStringList inputs = otherInputs;
    for (const BatchJob &job : std::as_const(m_jobs)) {
        totalSeconds += job.clipLengthSec;
        inputs << job.inputPath;
    }
    // Taken before any job writes, so that no output replaces an input that
    // a job still has to read, or that the user still has.
    m_inputs = inputTargets(inputs);
    m_next = 0;
    m_failed = 0;
    m_state = BatchState::Running;
    m_progress.startBatch(totalSeconds);
    emit progressChanged(0, 0);
    m_clock.resetAndStart();
    scheduleNextJob();
}

void BatchRunner::stop()
{
    if (m_state != BatchState::Running)
        return;
    m_state = BatchState::StopRequested;
    if (m_encoder)
        m_encoder->terminateEncoder();
}

void BatchRunner::abort()
{
    if (m_state == BatchState::Idle)
        return;
    ++m_step;
    m_state = BatchState::Idle;
    m_clock.halt();
    // Destroying the encoder's runner kills the encoder and waits for it, so
    // the partial file can no longer grow once it is removed.
    delete m_encoder;
    m_encoder = nullptr;
    if (!m_partial.isEmpty()) {
        removePartial();
        emit jobFinished(m_jobId, JobResult::Stopped, QString());
    }
}

void BatchRunner::scheduleNextJob()
{
    // From the event loop, so that the window's pending events (a Stop, a
    // repaint, a clock tick) run between two jobs.
    const quint64 step = ++m_step;
    QTimer::singleShot(0, this, [this, step] {
        if (step == m_step)
            startNextJob();
    });
}

void BatchRunner::startNextJob()
{
    if (m_state == BatchState::Idle)
        return;
    if (m_next >= m_jobs.size()) {
        // A Stop pressed after the last job ended still means no completion
        // action: the user may have pressed it to keep the machine on.
        if (m_state == BatchState::StopRequested)
            endStopped();
        else
            endBatch();
        return;
    }
    const BatchJob &job = m_jobs.at(m_next);
    m_jobId = job.id;
    if (m_state == BatchState::StopRequested) {
        // Stop came between two jobs: the one about to run is the stopped
        // one, and it is not started at all.
        emit jobFinished(m_jobId, JobResult::Stopped, QString());
        endStopped();
        return;
    }

    m_progress.startTask(job.clipLengthSec);
    m_outputTail.clear();
    emit jobStarted(m_jobId);

    m_naming = OutputNaming();
    m_naming.outputDir = ensureTrailingSeparator(job.outputDir);
    // Once per folder and batch, before this batch's first partial file there.
    if (!m_naming.outputDir.isEmpty() && !m_cleanedDirs.contains(m_naming.outputDir)) {
        m_cleanedDirs.insert(m_naming.outputDir);
        removeStalePartials(m_naming.outputDir);
    }
    m_naming.newName = job.newName;
    m_naming.newExt = job.newExt;
    m_naming.currentExt = job.extension;
    m_naming.inputFile = job.inputPath;
    m_naming.taskNumber = job.number;
    m_naming.renameExisting = m_settings.renameExisting;
    m_naming.written = m_written;
    m_naming.inputs = m_inputs;
    m_target = taskOutputPath(m_naming);
    m_partial = partialOutputPath(m_target, QCoreApplication::applicationPid());

    const QString batchArguments = streamSelectionText(job.argumentString) + job.argumentString;
    const QStringList arguments = convertArguments(job.inputPath, jobSeekText(job),
                                                   jobArgumentString(batchArguments, job), m_partial);
    if (!m_encoder) {
        m_encoder = new EncoderRunner(this);
        connect(m_encoder, &EncoderRunner::chunkRead, this, &BatchRunner::onChunk);
        connect(m_encoder, &EncoderRunner::finished, this, &BatchRunner::onEncoderFinished);
        connect(m_encoder, &EncoderRunner::failedToStart, this, &BatchRunner::onEncoderFailedToStart);
    }
    m_encoder->start(m_encoderPath, arguments);
}

void BatchRunner::onChunk(const QByteArray &chunk)
{
    m_outputTail += chunk;
    if (m_outputTail.size() > 2 * OutputTailBytes)
        m_outputTail.remove(0, m_outputTail.size() - OutputTailBytes);
    if (m_progress.examineChunk(chunk))
        emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
}

void BatchRunner::onEncoderFinished(int exitCode, bool crashed)
{
    if (m_state == BatchState::Idle)
        return;
    if (m_state == BatchState::StopRequested) {
        removePartial();
        emit jobFinished(m_jobId, JobResult::Stopped, QString());
        endStopped();
        return;
    }

    // The exit decides, not the end of the output: an encoder that could not
    // read its input or refused a switch has not converted anything.
    bool converted = !crashed && exitCode == 0;
    QString detail;
    if (converted) {
        converted = moveOntoTarget(&detail);
        if (converted)
            m_written.add(m_target);
    } else {
        const bool truncated = m_outputTail.size() >= OutputTailBytes;
        detail = failureToolTip(m_outputTail.right(OutputTailBytes), truncated, exitCode, crashed);
    }
    if (!converted) {
        removePartial();
        ++m_failed;
    }
    m_partial.clear();
    emit jobFinished(m_jobId, converted ? JobResult::Complete : JobResult::Failed, detail);
    m_progress.endTask(converted, m_next + 1 >= m_jobs.size());
    emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
    ++m_next;
    scheduleNextJob();
}

void BatchRunner::onEncoderFailedToStart(const QString &errorText)
{
    if (m_state == BatchState::Idle)
        return;
    removePartial();
    emit jobFinished(m_jobId, JobResult::Failed, errorText);
    m_clock.halt();
    m_state = BatchState::Idle;
    emit batchFailedToStart(BatchTexts::CreateProcessFailed());
}

bool BatchRunner::moveOntoTarget(QString *error)
{
    if (m_naming.renameExisting) {
        // Something may have taken the name while the encoder ran; the rule
        // then picks the next free one, and the move itself never replaces.
        if (isPathTaken(m_target))
            m_target = taskOutputPath(m_naming);
        QFile partial(m_partial);
        if (partial.rename(m_target))
            return true;
        *error = tr("The output could not be moved to %1: %2").arg(m_target, partial.errorString());
        return false;
    }
    // Under overwrite the finished file replaces the old one in one step.
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_target).constData()) == 0)
        return true;
    *error = tr("The output could not be moved to %1: %2")
                 .arg(m_target, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void BatchRunner::removePartial()
{
    if (!m_partial.isEmpty())
        QFile::remove(m_partial);
    m_partial.clear();
}

void BatchRunner::endStopped()
{
    m_clock.halt();
    m_state = BatchState::Idle;
    emit batchStopped();
}

void BatchRunner::endBatch()
{
    m_clock.halt();
    m_state = BatchState::Idle;
    emit batchFinished(m_failed, static_cast<int>(m_jobs.size()));
}
