#include "engine/BatchRunner.h"

#include "engine/EncoderRunner.h"
#include "engine/JobCommand.h"
#include "engine/JobNaming.h"
#include "engine/StreamFit.h"
#include "engine/TaskArguments.h"
#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr qsizetype OutputTailBytes = 8192;
// How a job that copies every stream counts in the total bar, against 1 for
// one that encodes.
constexpr double CopiedJobWeight = 0.02;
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

// Whether the encoder failed for want of room for its output: it says so
// (in the system's words, in English or in the user's language), or the
// folder it wrote into has next to nothing left.
bool ranOutOfRoom(const QByteArray &tail, const QString &partial)
{
    if (tail.contains("No space left on device") || tail.contains(QByteArray(std::strerror(ENOSPC))))
        return true;
    constexpr qint64 NextToNothing = 256 * 1024;
    const QStorageInfo storage(QFileInfo(partial).path());
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() < NextToNothing;
}

} // namespace

bool isRunnableProgram(const QString &program)
{
    if (program.isEmpty())
        return false;
    if (!program.contains(QLatin1Char('/')))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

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
    m_settings.conversionsAtOnce = qMax(1, m_settings.conversionsAtOnce);
    m_written.clear();
    m_cleanedDirs.clear();
    m_currentJob = 0;

    double totalSeconds = 0;
    QStringList inputs = otherInputs;
    m_weights.clear();
    for (const BatchJob &job : std::as_const(m_jobs)) {
        // A job that copies every stream is done some fifty times faster
        // than one that encodes, or more: counted in full, its seconds would
        // make the remaining time of a batch that also encodes far too short.
        const QString extension = job.newExt.isEmpty() ? job.extension : job.newExt;
        const JobCommand command = jobCommand(job, job.newName + extension, m_settings);
        m_weights << (command.encoded.isEmpty() && !command.copied.isEmpty() ? CopiedJobWeight : 1.0);
        totalSeconds += job.clipLengthSec * m_weights.last();
        inputs << job.inputPath;
    }
    // Taken before any job writes, so that no output replaces an input that
    // a job still has to read, or that the user still has.
    m_inputs = inputTargets(inputs);
    m_next = 0;
    m_failed = 0;
    m_halted.clear();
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
    // Copied: an encoder may report its end from inside the call.
    const QList<RunningJob> running = m_running;
    for (const RunningJob &job : running)
        job.encoder->terminateEncoder();
}

void BatchRunner::abort()
{
    if (m_state == BatchState::Idle)
        return;
    ++m_step;
    m_state = BatchState::Idle;
    m_clock.halt();
    killRunning();
}

void BatchRunner::killRunning(JobResult result)
{
    const QList<RunningJob> running = std::exchange(m_running, {});
    // Destroying an encoder's runner kills the encoder and waits for it, so
    // no partial file can still grow once it is removed.
    for (const RunningJob &job : running) {
        m_encoders.removeOne(job.encoder);
        delete job.encoder;
    }
    for (RunningJob job : running) {
        removePartial(job);
        emit jobFinished(job.id, result, QString());
    }
}

void BatchRunner::scheduleNextJob()
{
    // From the event loop, so that the window's pending events (a Stop, a
    // repaint, a clock tick) run between two jobs.
    const quint64 step = ++m_step;
    QTimer::singleShot(0, this, [this, step] {
        if (step == m_step)
            startNextJobs();
    });
}

void BatchRunner::startNextJobs()
{
    if (m_state == BatchState::Idle)
        return;
    if (m_state == BatchState::Running) {
        while (m_halted.isEmpty() && m_running.size() < m_settings.conversionsAtOnce && m_next < m_jobs.size()) {
            startJob(m_jobs.at(m_next++));
            // A slot of jobStarted may have ended the batch.
            if (m_state != BatchState::Running)
                return;
        }
    }
    if (!m_running.isEmpty())
        return;
    if (!m_halted.isEmpty() && m_state == BatchState::Running) {
        // The jobs not started wait for the folder, and for the next Start.
        while (m_next < m_jobs.size()) {
            emit jobFinished(m_jobs.at(m_next++).id, JobResult::NotStarted, QString());
            if (m_state == BatchState::Idle)
                return;
        }
        m_clock.halt();
        m_state = BatchState::Idle;
        emit batchHalted(BatchTexts::OutputFolderGoneHaltText(m_halted));
        return;
    }
    if (m_next >= m_jobs.size()) {
        // A Stop pressed after the last job ended still means no completion
        // action: the user may have pressed it to keep the machine on.
        if (m_state == BatchState::StopRequested)
            endStopped();
        else
            endBatch();
        return;
    }
    // Stop came between two jobs: the one about to run is the stopped one,
    // and it is not started at all.
    emit jobFinished(m_jobs.at(m_next).id, JobResult::Stopped, QString());
    endStopped();
}

void BatchRunner::startJob(const BatchJob &job)
{
    if (const QString mismatch = streamMismatch(job); !mismatch.isEmpty()) {
        refuseJob(job, m_next - 1, mismatch);
        return;
    }
    RunningJob running;
    running.index = m_next - 1;
    running.clipLengthSec = job.clipLengthSec;
    running.id = job.id;
    running.encoder = idleEncoder();
    m_progress.startTask(running.index, job.clipLengthSec, m_weights.value(running.index, 1.0));

    running.naming = jobNaming(job, m_settings.renameExisting);
    // Once per folder and batch, before this batch's first partial file there.
    if (!running.naming.outputDir.isEmpty() && !m_cleanedDirs.contains(running.naming.outputDir)) {
        m_cleanedDirs.insert(running.naming.outputDir);
        removeStalePartials(running.naming.outputDir);
    }
    // The targets of the jobs running now count as written: two encoders
    // never write one path.
    running.naming.written = takenTargets(nullptr);
    running.naming.inputs = m_inputs;
    running.target = taskOutputPath(running.naming);
    EncoderRunner *encoder = running.encoder;
    const quint64 id = job.id;
    const qint64 index = running.index;
    m_running.append(std::move(running));

    emit jobStarted(id);
    if (m_state == BatchState::Idle)
        return;
    announceCurrentJob();
    if (const auto percent = m_progress.taskPercent(index)) {
        if (RunningJob *started = jobOf(encoder))
            started->percent = *percent;
        emit progressRead(id, *percent);
    }
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;

    const Result<QString> made = makePartialOutput(jobOf(encoder)->target, QCoreApplication::applicationPid());
    if (!made && !QFileInfo(jobOf(encoder)->naming.outputDir).isDir()) {
        // Not this job's fault: it waits with the others.
        halt(jobOf(encoder)->naming.outputDir);
        takeRunning(encoder);
        --m_next;
        return;
    }
    if (!made) {
        failBeforeStart(encoder, tr("The output could not be written in %1: %2")
                                     .arg(QFileInfo(jobOf(encoder)->target).path(), made.reason()));
        return;
    }
    const QString partial = *made;
    jobOf(encoder)->partial = partial;
    emit partialOutputMade(id, partial);
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    // The partial file keeps the target's extension: the container is the
    // one the file is written as.
    const JobCommand command = jobCommand(job, partial, m_settings);
    const QStringList &arguments = command.arguments;
    emit commandStarted(id, m_encoderPath, arguments);
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    emit jobNoted(id, command.notes);
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    emit streamsChosen(id, command.copied, command.encoded);
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    encoder->start(m_encoderPath, arguments);
}

void BatchRunner::refuseJob(const BatchJob &job, qint64 index, const QString &reason)
{
    ++m_failed;
    emit jobFinished(job.id, JobResult::Failed, reason);
    if (m_state == BatchState::Idle)
        return;
    // Its seconds count as done, as a failed job's do.
    m_progress.startTask(index, job.clipLengthSec, m_weights.value(index, 1.0));
    m_progress.endTask(index, false, m_next >= m_jobs.size() && m_running.isEmpty());
    emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
}

EncoderRunner *BatchRunner::idleEncoder()
{
    for (EncoderRunner *encoder : std::as_const(m_encoders)) {
        if (!jobOf(encoder))
            return encoder;
    }
    auto *encoder = new EncoderRunner(this);
    connect(encoder, &EncoderRunner::chunkRead, this,
            [this, encoder](const QByteArray &chunk) { onChunk(encoder, chunk); });
    connect(encoder, &EncoderRunner::finished, this,
            [this, encoder](int exitCode, bool crashed) { onEncoderFinished(encoder, exitCode, crashed); });
    connect(encoder, &EncoderRunner::failedToStart, this,
            [this, encoder](const QString &errorText) { onEncoderFailedToStart(encoder, errorText); });
    m_encoders.append(encoder);
    return encoder;
}

BatchRunner::RunningJob *BatchRunner::jobOf(const EncoderRunner *encoder)
{
    for (RunningJob &job : m_running) {
        if (job.encoder == encoder)
            return &job;
    }
    return nullptr;
}

BatchTargets BatchRunner::takenTargets(const RunningJob *except) const
{
    BatchTargets taken = m_written;
    for (const RunningJob &job : m_running) {
        if (&job != except)
            taken.add(job.target);
    }
    return taken;
}

void BatchRunner::announceCurrentJob()
{
    if (m_running.isEmpty() || m_running.first().id == m_currentJob)
        return;
    m_currentJob = m_running.first().id;
    emit currentJobChanged(m_currentJob);
}

void BatchRunner::onChunk(EncoderRunner *encoder, const QByteArray &chunk)
{
    RunningJob *job = jobOf(encoder);
    if (!job)
        return;
    const quint64 id = job->id;
    job->outputTail += chunk;
    job->check.examineChunk(chunk);
    if (job->outputTail.size() > 2 * OutputTailBytes)
        job->outputTail.remove(0, job->outputTail.size() - OutputTailBytes);
    const bool barsMoved = m_progress.examineChunk(job->index, chunk);
    const auto percent = m_progress.taskPercent(job->index);
    const bool ownMoved = percent && *percent != job->percent;
    if (ownMoved)
        job->percent = *percent;
    // The pointer may not outlive the signals: a slot may end the batch.
    emit outputRead(id, chunk);
    if (ownMoved && m_state != BatchState::Idle)
        emit progressRead(id, *percent);
    if (barsMoved && m_state != BatchState::Idle)
        emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
}

BatchRunner::RunningJob BatchRunner::takeRunning(const EncoderRunner *encoder)
{
    for (qsizetype i = 0; i < m_running.size(); ++i) {
        if (m_running.at(i).encoder == encoder)
            return m_running.takeAt(i);
    }
    return RunningJob();
}

void BatchRunner::onEncoderFinished(EncoderRunner *encoder, int exitCode, bool crashed)
{
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    RunningJob job = takeRunning(encoder);
    if (m_state == BatchState::StopRequested) {
        removePartial(job);
        m_progress.endTask(job.index, false, true);
        emit jobFinished(job.id, JobResult::Stopped, QString());
        // The batch has stopped once the last running encoder has ended.
        if (m_state == BatchState::StopRequested && m_running.isEmpty())
            endStopped();
        return;
    }

    // The exit decides, not the end of the output: an encoder that could not
    // read its input or refused a switch has not converted anything.
    bool converted = !crashed && exitCode == 0;
    QString detail;
    QString warning;
    if (converted) {
        const Result<void> moved = moveOntoTarget(job);
        converted = moved.ok();
        if (!converted)
            detail = moved.reason();
        if (converted) {
            m_written.add(job.target);
            job.check.finish();
            warning = job.check.shortfall(job.clipLengthSec);
        }
    } else {
        const bool truncated = job.outputTail.size() >= OutputTailBytes;
        detail = failureToolTip(job.outputTail.right(OutputTailBytes), truncated, exitCode, crashed);
    }
    if (!converted) {
        if (!QFileInfo(job.naming.outputDir).isDir()) {
            detail = BatchTexts::OutputFolderGoneText(QDir::cleanPath(job.naming.outputDir));
            halt(job.naming.outputDir);
        } else if (!crashed && exitCode != 0 && ranOutOfRoom(job.outputTail, job.partial)) {
            detail = BatchTexts::DiskFullText(QDir::cleanPath(job.naming.outputDir));
        }
        removePartial(job);
        ++m_failed;
    }
    job.partial.clear();
    if (!converted)
        emit jobFinished(job.id, JobResult::Failed, detail);
    else if (!warning.isEmpty())
        emit jobFinished(job.id, JobResult::CompleteWithWarnings, warning);
    else
        emit jobFinished(job.id, JobResult::Complete, QString());
    if (m_state == BatchState::Idle)
        return;
    m_progress.endTask(job.index, converted, m_next >= m_jobs.size() && m_running.isEmpty());
    announceCurrentJob();
    emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
    scheduleNextJob();
}

void BatchRunner::failBeforeStart(EncoderRunner *encoder, const QString &detail)
{
    RunningJob job = takeRunning(encoder);
    ++m_failed;
    emit jobFinished(job.id, JobResult::Failed, detail);
    if (m_state == BatchState::Idle)
        return;
    m_progress.endTask(job.index, false, m_next >= m_jobs.size() && m_running.isEmpty());
    announceCurrentJob();
    emit progressChanged(m_progress.currentPercent(), m_progress.totalPercent());
    scheduleNextJob();
}

void BatchRunner::onEncoderFailedToStart(EncoderRunner *encoder, const QString &errorText)
{
    if (m_state == BatchState::Idle || !jobOf(encoder))
        return;
    RunningJob job = takeRunning(encoder);
    ++m_step;
    m_state = BatchState::Idle;
    m_clock.halt();
    removePartial(job);
    // With no encoder at all the task has not failed: nothing was tried.
    const bool missing = !isRunnableProgram(m_encoderPath);
    emit jobFinished(job.id, missing ? JobResult::NotStarted : JobResult::Failed, missing ? QString() : errorText);
    // The jobs running beside it end as a Stop would end them; without an
    // encoder none of them can have run either.
    killRunning(missing ? JobResult::NotStarted : JobResult::Stopped);
    emit batchFailedToStart(missing ? BatchTexts::EncoderMissingText(m_encoderPath) : BatchTexts::EncoderNotStartedText(m_encoderPath));
}

Result<void> BatchRunner::moveOntoTarget(RunningJob &job)
{
    if (job.naming.renameExisting) {
        // Something may have taken the name while the encoder ran; the rule
        // then picks the next free one, and the move itself never replaces.
        if (isPathTaken(job.target)) {
            job.naming.written = takenTargets(&job);
            job.target = taskOutputPath(job.naming);
        }
        QFile partial(job.partial);
        if (partial.rename(job.target)) {
            removePartial(job);
            return {};
        }
        return Failure{tr("The output could not be moved to %1: %2").arg(job.target, partial.errorString())};
    }
    // Under overwrite the finished file replaces the old one in one step; a
    // link there is replaced, never written through.
    if (std::rename(QFile::encodeName(job.partial).constData(), QFile::encodeName(job.target).constData()) == 0) {
        removePartial(job);
        return {};
    }
    return Failure{tr("The output could not be moved to %1: %2")
                       .arg(job.target, QString::fromLocal8Bit(std::strerror(errno)))};
}

void BatchRunner::removePartial(RunningJob &job)
{
    removePartialOutput(job.partial);
    job.partial.clear();
}

void BatchRunner::halt(const QString &outputDir)
{
    if (m_halted.isEmpty())
        m_halted = QDir::cleanPath(outputDir);
}

void BatchRunner::endStopped()
{
    m_clock.halt();
    m_state = BatchState::Idle;
    emit batchStopped();
}

void BatchRunner::endBatch()
{
    m_clock.finish();
    m_state = BatchState::Idle;
    emit batchFinished(m_failed, static_cast<int>(m_jobs.size()));
}
