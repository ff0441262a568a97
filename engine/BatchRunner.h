#pragma once

#include "engine/BatchClock.h"
#include "engine/BatchJob.h"
#include "engine/BatchProgress.h"
#include "engine/BatchSettings.h"
#include "engine/BatchState.h"
#include "engine/OutputCheck.h"
#include "engine/OutputNaming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class EncoderRunner;

namespace BatchTexts {
// Functions rather than constants: the translation is looked up when the
// text is shown, after the translators are installed.
inline QString OutputDirMissingCaption()
{
    return QCoreApplication::translate("BatchTexts", "Output path does not exist");
}
inline QString OutputDirMissingText()
{
    return QCoreApplication::translate("BatchTexts", "The output path does not exist. Please specify another one.");
}
// A job's output could not be written for want of room.
inline QString DiskFullText(const QString &folder)
{
    return QCoreApplication::translate("BatchTexts", "The disk is full: there is no room left in \"%1\" for the output.")
        .arg(folder);
}
// The output folder went away while the batch ran.
inline QString OutputFolderGoneText(const QString &folder)
{
    return QCoreApplication::translate("BatchTexts", "The output folder \"%1\" is gone.").arg(folder);
}
inline QString OutputFolderGoneHaltText(const QString &folder)
{
    return QCoreApplication::translate("BatchTexts",
                                       "The output folder \"%1\" is gone, so the conversion has stopped. The tasks "
                                       "not converted yet wait: make the folder again (or choose another one), then "
                                       "press Start.")
        .arg(folder);
}
inline QString StoppedCaption() { return QCoreApplication::translate("BatchTexts", "Conversion Stopped"); }
inline QString StoppedText() { return QCoreApplication::translate("BatchTexts", "The conversion was stopped."); }
// An encoder that is there but cannot be run (not a program, no permission).
inline QString EncoderNotStartedText(const QString &encoderPath)
{
    return QCoreApplication::translate("BatchTexts", "The encoder \"%1\" could not be started.").arg(encoderPath);
}
inline QString EncoderMissingCaption() { return QCoreApplication::translate("BatchTexts", "Encoder not found"); }
// The encoder's path as Kelvane looked for it: "ffmpeg" (on PATH) or a file.
inline QString EncoderMissingText(const QString &encoderPath)
{
    return QCoreApplication::translate("BatchTexts",
                                       "Kelvane converts with ffmpeg, which was not found (looked for \"%1\"). "
                                       "Install it, for example with \"sudo apt-get install ffmpeg\", "
                                       "then press Start again.")
        .arg(encoderPath);
}
inline QString ProbingUnavailableText()
{
    return QCoreApplication::translate("BatchTexts",
                                       "Neither ffmpeg nor the probe helper kelvane-probe was found, so Kelvane "
                                       "can neither read the videos' lengths nor convert them. Install ffmpeg, "
                                       "for example with \"sudo apt-get install ffmpeg\".");
}
} // namespace BatchTexts

// Whether program names a file the system could start: a path to an
// executable file, or a bare name found on PATH. Asked afresh each time, so
// an encoder installed while Kelvane runs is found.
bool isRunnableProgram(const QString &program);

// What Start finds before a batch may run.
enum class BatchStartCheck { Ready, OutputDirMissing, NoTasks };
BatchStartCheck checkBatchStart(const QString &outputDirText, int taskCount);

// Converts a list of jobs, first to last, with as many encoders at a time as
// the batch's settings allow (one by default; more keep that many busy, taking
// jobs in list order), and reports each job's start, progress and result by
// its id. It knows nothing of where the jobs came from. Asynchronous: runBatch returns at once and the batch
// advances on the encoder's signals, so the window keeps serving events
// throughout.
//
// Each job is written by the encoder into a private hidden folder beside its
// target (makePartialOutput) and moved onto the target only when the encoder
// exits successfully; a stopped or failed job leaves no partial file and
// whatever the target held before. The move replaces what has the target's
// name, a link included, and never writes through it.
//
// The end of a batch is reported by exactly one of batchStopped,
// batchFailedToStart and batchFinished; the clock has halted by then and the
// state is Idle.
class BatchRunner final : public QObject
{
    Q_OBJECT
public:
    explicit BatchRunner(QString encoderPath, QObject *parent = nullptr);
    // Aborts a running batch.
    ~BatchRunner() override;

    // Starts a batch over jobs (nothing when one is running or there are no
    // jobs). Partial files that a killed run left in an output folder are
    // removed before the batch's first job there. No two jobs write the same
    // path, and none writes onto the input of a job, or onto one of
    // otherInputs (inputs the caller passes by in this batch): a target an
    // earlier job has written, that a running job is writing, or that is such
    // an input, is numbered, whatever the overwrite rule.
    void runBatch(const QList<BatchJob> &jobs, const BatchSettingsSnapshot &settings,
                  const QStringList &otherInputs = QStringList());
    // The Stop button: while Running, ends every running encoder; each of
    // their jobs then ends as Stopped and batchStopped follows.
    void stop();
    // The window is closing: every running encoder is ended and reaped before
    // this returns, each of their jobs is reported Stopped and its partial
    // file is gone. No end of batch is reported.
    void abort();

    BatchState state() const { return m_state; }
    int currentPercent() const { return m_progress.currentPercent(); }
    int totalPercent() const { return m_progress.totalPercent(); }
    // Ticks while a batch runs; its estimate follows the total bar.
    BatchClock &clock() { return m_clock; }

signals:
    // The encoder is about to start on this job.
    void jobStarted(quint64 id);
    // The hidden file the job's encoder is about to write, which becomes the
    // output once it is whole (see makePartialOutput).
    void partialOutputMade(quint64 id, const QString &partial);
    // The command line an encoder is started with for this job, just before
    // it starts.
    void commandStarted(quint64 id, const QString &program, const QStringList &arguments);
    // What the job's output leaves out of its input (a subtitle track its
    // container cannot hold, say), one sentence each; empty when nothing.
    // Follows commandStarted.
    void jobNoted(quint64 id, const QStringList &notes);
    // Which of the job's streams are written as they are and which are
    // encoded, one text each ("video (h264)"); both empty when the input's
    // streams are not known. Follows jobNoted.
    void streamsChosen(quint64 id, const QStringList &copied, const QStringList &encoded);
    // Each piece of what the job's encoder writes (both of its channels).
    void outputRead(quint64 id, const QByteArray &chunk);
    // A running job's own position, 0 to 100, whenever it moves (from its
    // start on, when its clip has a length).
    void progressRead(quint64 id, int percent);
    // The current bar now follows this job: of the running jobs, the one that
    // started first.
    void currentJobChanged(quint64 id);
    // The two bars' positions, 0 to 100; a label shows a position and "%".
    void progressChanged(int currentPercent, int totalPercent);
    // A job has ended. detail says why a job failed: the encoder's last lines,
    // the system's reason when it could not be started, why its output
    // could not be put in place, or why the profile cannot apply to the input
    // (such a job fails before an encoder starts). A job whose output was
    // written but is shorter than its range (by more than 1 s and 2 %), or
    // whose encoder met damaged input, ends CompleteWithWarnings with the
    // reason as detail. A job that a Stop between two jobs kept from
    // starting ends as Stopped without having started.
    void jobFinished(quint64 id, JobResult result, const QString &detail);
    // Stopped by Stop: the window tells the user (BatchTexts::StoppedText()).
    void batchStopped();
    // The encoder could not be started; message is the text to show. The job
    // has ended as Failed, or as NotStarted when there is no encoder at all;
    // jobs running beside it were ended as Stopped.
    void batchFailedToStart(const QString &message);
    // The output folder went away: the jobs writing into it ended Failed
    // with that reason, the jobs not started yet ended NotStarted (they
    // wait for the next Start), and message, the one text to show, says so.
    void batchHalted(const QString &message);
    // Every job has run; failedCount of jobCount failed. The completion step
    // follows (runCompletionStep).
    void batchFinished(int failedCount, int jobCount);

private:
    // One job an encoder is converting.
    struct RunningJob {
        qint64 index = 0;  // its place in the batch, which is also its start order
        quint64 id = 0;
        EncoderRunner *encoder = nullptr;
        OutputNaming naming;
        QString target;
        QString partial;
        QByteArray outputTail;  // the end of the encoder's output, for a failure's detail
        int percent = -1;       // as last reported
        double clipLengthSec = 0;  // what the output should hold
        OutputCheck check;
    };

    void scheduleNextJob();
    void startNextJobs();
    void startJob(const BatchJob &job);
    void refuseJob(const BatchJob &job, qint64 index, const QString &reason);
    EncoderRunner *idleEncoder();
    RunningJob *jobOf(const EncoderRunner *encoder);
    void onChunk(EncoderRunner *encoder, const QByteArray &chunk);
    void onEncoderFinished(EncoderRunner *encoder, int exitCode, bool crashed);
    void onEncoderFailedToStart(EncoderRunner *encoder, const QString &errorText);
    // The job ends Failed before its encoder starts; the batch goes on.
    void failBeforeStart(EncoderRunner *encoder, const QString &detail);
    // Takes the job out of the running ones; tells who leads the current bar
    // when that changes.
    RunningJob takeRunning(const EncoderRunner *encoder);
    void announceCurrentJob();
    // Kills and reaps every running encoder, removes their partial files and
    // reports their jobs with result (Stopped).
    void killRunning(JobResult result = JobResult::Stopped);
    BatchTargets takenTargets(const RunningJob *except) const;
    Result<void> moveOntoTarget(RunningJob &job);
    static void removePartial(RunningJob &job);
    void endStopped();
    void endBatch();
    // No job starts from now on; the batch ends once the running ones have.
    void halt(const QString &outputDir);

    QString m_encoderPath;
    QList<EncoderRunner *> m_encoders;  // one per job that may run at once, kept between jobs
    QList<RunningJob> m_running;        // in the order they started
    quint64 m_currentJob = 0;           // the one the current bar follows
    BatchClock m_clock;
    BatchProgress m_progress;
    BatchState m_state = BatchState::Idle;

    // The batch.
    QList<BatchJob> m_jobs;
    QList<double> m_weights;  // per job: how its seconds count in the total bar
    BatchSettingsSnapshot m_settings;
    BatchTargets m_written;  // the outputs this batch has moved into place
    BatchTargets m_inputs;   // the inputs of the batch: never written
    QSet<QString> m_cleanedDirs;  // output folders rid of stale partial files
    int m_next = 0;
    int m_failed = 0;
    QString m_halted;  // the output folder that went away; empty while none has
    quint64 m_step = 0;  // tells a scheduled next job from one an abort cancelled
};
