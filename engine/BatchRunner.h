#pragma once

#include "engine/BatchClock.h"
#include "engine/BatchProgress.h"
#include "engine/BatchState.h"
#include "engine/OutputNaming.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class BatchSettings;
class EncoderRunner;
class TaskListModel;

namespace BatchTexts {
inline const QString Failed = QStringLiteral("Failed");  // a task whose encoder failed
inline const QString OutputDirMissingCaption = QStringLiteral("Output path does not exist");
inline const QString OutputDirMissingText =
    QStringLiteral("The output path does not exist. Please specify another one.");
inline const QString StoppedCaption = QStringLiteral("Cancel");
inline const QString StoppedText = QStringLiteral("The conversion is canceled.");
inline const QString CreateProcessFailed = QStringLiteral("Error on CreateProcess()");
} // namespace BatchTexts

// What Start finds before a batch may run.
enum class BatchStartCheck { Ready, OutputDirMissing, NoTasks };
BatchStartCheck CheckBatchStart(const QString &outputDirText, int taskCount);

// Converts every task of the list, first row to last, one encoder at a time.
// Asynchronous: RunBatch returns at once and the batch advances on the
// encoder's signals, so the window keeps serving events throughout.
//
// Each task is written by the encoder to a hidden file beside its target and
// moved onto the target only when the encoder exits successfully; a stopped or
// failed task leaves no partial file and whatever the target held before.
//
// The end of a batch is reported by exactly one of batchStopped,
// batchFailedToStart and batchFinished; the clock has halted by then and the
// state is Idle.
class BatchRunner final : public QObject
{
    Q_OBJECT
public:
    // tasks must outlive the runner.
    BatchRunner(TaskListModel &tasks, QString encoderPath, QObject *parent = nullptr);
    // Aborts a running batch.
    ~BatchRunner() override;

    // Starts a batch over every task in the list (nothing when one is running
    // or the list is empty). argumentString is the profile's, fixed for the
    // batch; outputDir is asked afresh for each task; currentExt names the
    // plain outputs; settings are read when needed and must outlive the batch.
    // Partial files that a killed run left in an output folder are removed
    // before the batch's first task there. No two tasks of the batch write the
    // same path, and none writes onto the input of a task of the batch: a
    // target an earlier task has written, or that is such an input, is
    // numbered, whatever the overwrite rule.
    void RunBatch(const QString &argumentString, std::function<QString()> outputDir,
                  const QString &currentExt, const BatchSettings &settings);
    // The Stop button: while Running, ends the encoder; the task then shows
    // "Stop" and batchStopped follows.
    void Stop();
    // The window is closing: the encoder is ended and reaped before this
    // returns, its task shows "Stop" and its partial file is gone. Nothing is
    // emitted.
    void Abort();

    BatchState State() const { return m_state; }
    int CurrentPercent() const { return m_progress.CurrentPercent(); }
    int TotalPercent() const { return m_progress.TotalPercent(); }
    // Ticks while a batch runs; its estimate follows the total bar.
    BatchClock &Clock() { return m_clock; }

signals:
    // The row now shows "Converting"; fileName is its input without folder.
    void taskStarted(int row, const QString &fileName);
    // The two bars' positions, 0 to 100; a label shows a position and "%".
    void progressChanged(int currentPercent, int totalPercent);
    // Stopped by Stop: the window tells the user (BatchTexts::StoppedText).
    void batchStopped();
    // The encoder could not be started; message is the text to show. The task
    // shows "Failed" with the system's reason as its tooltip.
    void batchFailedToStart(const QString &message);
    // Every task has run; failed ones show "Failed" with the encoder's last
    // lines as their tooltip. Tasks marked "Unreadable" are not run and count
    // among the failed ones. The completion step follows (RunCompletionStep).
    void batchFinished(int failedCount, int taskCount);

private:
    void ScheduleNextTask();
    void StartNextTask();
    void OnChunk(const QByteArray &chunk);
    void OnEncoderFinished(int exitCode, bool crashed);
    void OnEncoderFailedToStart(const QString &errorText);
    bool MoveOntoTarget(QString *error);
    void RemovePartial();
    void WriteStatus(const QString &status, const QString &toolTip);
    void EndStopped();
    void EndBatch();

    TaskListModel &m_tasks;
    QString m_encoderPath;
    EncoderRunner *m_encoder = nullptr;
    BatchClock m_clock;
    BatchProgress m_progress;
    BatchState m_state = BatchState::Idle;

    // The batch.
    QString m_argumentString;
    std::function<QString()> m_outputDir;
    QString m_currentExt;
    const BatchSettings *m_settings = nullptr;
    QList<quint64> m_taskIds;
    BatchTargets m_written;  // the outputs this batch has moved into place
    BatchTargets m_inputs;   // the inputs of all its tasks: never written
    QSet<QString> m_cleanedDirs;  // output folders rid of stale partial files
    int m_next = 0;
    int m_failed = 0;
    quint64 m_step = 0;  // tells a scheduled next task from one an Abort cancelled

    // The task being converted.
    quint64 m_taskId = 0;
    OutputNaming m_naming;
    QString m_target;
    QString m_partial;
    QByteArray m_outputTail;  // the end of the encoder's output, for a failure's tooltip
};
