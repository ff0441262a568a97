#pragma once

#include "engine/BatchJob.h"
#include "engine/CompletionAction.h"
#include "shell/SessionSetup.h"
#include "tasks/Task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class BatchDesktopReport;
class BatchRunner;
class DesktopNotifier;
class InputAdder;
class ProbeQueue;
class QueueKeeper;
class TaskListModel;
class TaskLogStore;

// One conversion session: the task list, how inputs join it and are probed,
// the list kept across runs, the batch that converts it, the encoder's logs
// and what the desktop is told. It needs no display: the window shows it and
// asks the user the questions, a console program drives it alone.
//
// The session writes every task's status, progress and notes into the model
// itself; the signals are for what a front end shows beside the list.
class ConversionSession final : public QObject
{
    Q_OBJECT
public:
    explicit ConversionSession(const SessionSetup &setup, QObject *parent = nullptr);
    // Aborts a running batch and writes the kept list.
    ~ConversionSession() override;

    TaskListModel *tasks() const { return m_tasks; }
    TaskLogStore *logs() const { return m_logs; }
    // Whether the task has an encoder log to show.
    bool hasLog(quint64 taskId) const;
    QString encoderPath() const { return m_encoderPath; }
    // Whether the lengths of inputs can be read at all: the encoder or the
    // probe helper is there.
    bool canProbe() const;
    // What restoring the kept list had to say (a file that could not be
    // read); empty when nothing. Restoring happens while the session is made,
    // before anyone could be connected to a signal.
    QString queueMessage() const { return m_queueMessage; }
    // nullptr when the list is not kept.
    QueueKeeper *queueKeeper() const { return m_queueKeeper; }
    // The parts tests and measurements look into.
    BatchRunner *runner() const { return m_runner; }
    ProbeQueue *probes() const { return m_probes; }

    // The desktop's launcher and notifications; without a notifier nothing
    // is told. userLooking says whether the user is looking at the program
    // (a finished batch is then not announced).
    void setDesktopNotifier(DesktopNotifier *notifier, std::function<bool()> userLooking = {});

    // Adding: rows appear at once, in the order added, and each is probed in
    // the background. Files, folders (scanned) and ".tmp" list files, as a
    // command line, a drop or a hand-over gives them.
    void addInputs(const QStringList &paths);
    void addFile(const QString &path);
    void addFolder(const QString &dir);
    // Add Directory: the folder, and with subfolders every folder below it.
    void addFolder(const QString &dir, bool subfolders);
    // Whether folders among dropped, start-up and handed-over names are
    // scanned with their subfolders too (see InputAdder).
    void setLookIntoSubfolders(std::function<bool()> rule);
    // Command-line arguments (a ".tmp" list file first, or names).
    void addStartupInputs(const QStringList &arguments);
    // The arguments a later start of the program handed over: added as
    // start-up inputs are, or, while a batch runs, once it has ended.
    void addHandedOverInputs(const QStringList &arguments);
    // Every added name has been placed in the list and probed.
    bool isAddingIdle() const;
    // No further slice of a scanned folder is placed (the program is ending).
    void stopAdding();

    // Editing rows of the model; refused (nothing changes) while a batch
    // runs.
    void removeRows(const QList<int> &rows);
    void clear();
    // Puts back a list kept earlier (an undo): the list becomes these tasks,
    // under their old ids (their logs come back with them); those whose
    // length is not known are probed again.
    void restoreTasks(const QList<Task> &tasks);
    // Return the rows' new places.
    QList<int> moveUp(const QList<int> &rows);
    QList<int> moveDown(const QList<int> &rows);
    // Drops every finished task (complete, with warnings or not); refused
    // while a batch runs.
    void removeCompleted();
    // The tasks of these rows run again in the next batch; those whose
    // length is not known are probed. Returns their ids.
    QList<quint64> convertAgain(const QList<int> &rows);

    // The batch. The verdict is decided before any task is touched. With
    // WaitingForProbes the batch starts by itself once every probe has ended
    // (batchStarted), unless the list has changed so that it may not
    // (startRefused). batchStarted is emitted whenever a batch begins, also
    // from within start() before it returns Started.
    StartVerdict start(const BatchRequest &request);
    // What start would answer now for this output folder, probes aside:
    // Started when a batch could begin.
    StartVerdict verdictFor(const QString &outputDir) const;
    // Whether Start may offer to make a missing output folder: an absolute
    // name nothing else has, and tasks to convert into it.
    bool mayCreateOutputFolder(const QString &outputDir) const;
    // Like the Stop button: a batch waiting for probes no longer starts, the
    // running encoders are ended and batchEnded(Stopped) follows.
    void stop();
    // The program is ending: the running encoders are ended and reaped
    // before this returns, their tasks marked stopped. No end is reported.
    void abort();
    bool isRunning() const { return m_running; }
    bool isWaitingToStart() const { return m_startWhenProbed; }
    // The task the running batch started last; 0 before its first.
    quint64 convertingTask() const { return m_convertingTask; }

    // The end-of-batch step of a batch that ran to its end (see
    // runCompletionStep), with the settings, counts and folder it ran with.
    void runCompletionStep(const CompletionHooks &hooks, std::function<void()> backToIdle) const;

signals:
    void batchStarted();
    void startRefused(StartVerdict verdict);
    void taskStarted(quint64 id);
    // The current bar now follows this task.
    void currentTaskChanged(quint64 id);
    void taskProgressed(quint64 id, int percent);
    void taskFinished(quint64 id, JobResult result, const QString &detail);
    void progressChanged(int currentPercent, int totalPercent);
    void elapsedTextChanged(const QString &text);
    void remainingTextChanged(const QString &text);
    // Once per batch that started, however it ended; the session is idle
    // again and the tasks handed over meanwhile are being added.
    void batchEnded(const BatchOutcome &outcome);
    // What an add action could not add, "name (why)"; once per action, and
    // once more for the files the encoder refused once their probes ended.
    void inputsNotAdded(const QStringList &reasons);
    // A start-up or handed-over list file could not be read.
    void listFileUnreadable(const QString &message);
    // Writing the kept list failed; said once until a write succeeds again.
    void queueSaveFailed(const QString &message);
    // Every added name has been placed and probed (see isAddingIdle).
    void addingIdle();
    // A row's probe has ended and its length and size are filled in.
    void taskProbed(quint64 id);
    // Files added again have put this many tasks that had run back in line;
    // once for everything one action placed.
    void tasksPutBack(int count);
    // Added rows have been placed in the list; more may follow.
    void tasksPlaced();

private:
    void connectRunner();
    void connectLogs();
    void probe(const QList<quint64> &ids);
    void onAddingIdle();
    StartVerdict begin(const BatchRequest &request);
    void end(BatchOutcome outcome);
    void leaveBatch();

    AppLayout m_layout;
    QString m_encoderPath;
    TaskListModel *m_tasks = nullptr;
    ProbeQueue *m_probes = nullptr;
    InputAdder *m_adder = nullptr;
    QueueKeeper *m_queueKeeper = nullptr;
    QString m_queueMessage;
    BatchRunner *m_runner = nullptr;
    TaskLogStore *m_logs = nullptr;
    BatchDesktopReport *m_desktopReport = nullptr;
    std::function<bool()> m_userLooking;

    // A Start that waits for the probes, and what it asked for.
    bool m_startWhenProbed = false;
    BatchRequest m_pendingRequest;
    // The running batch: what it started with and how it is going.
    bool m_running = false;
    BatchRequest m_batch;
    int m_passedTasks = 0;  // Unreadable tasks the batch passed by
    int m_warnedTasks = 0;  // tasks of this batch complete with warnings
    quint64 m_convertingTask = 0;
    BatchCounts m_lastCounts;
    QStringList m_handedOverDuringBatch;
};
