#include "shell/ConversionSession.h"

#include "engine/BatchRunner.h"
#include "engine/OutputNaming.h"
#include "engine/ProbeQueue.h"
#include "engine/TaskLogStore.h"
#include "platform/AppPaths.h"
#include "platform/FolderWriting.h"
#include "shell/BatchDesktopReport.h"
#include "tasks/InputAdder.h"
#include "tasks/QueueKeeper.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskMoves.h"
#include "tasks/TaskReadding.h"

#include <QDir>
#include <QTimer>

#include <utility>

namespace {

QList<bool> selectionFlags(const QList<int> &rows, int count)
{
    QList<bool> flags(count, false);
    for (int row : rows) {
        if (row >= 0 && row < count)
            flags[row] = true;
    }
    return flags;
}

QList<int> flaggedRows(const QList<bool> &flags)
{
    QList<int> rows;
    for (qsizetype i = 0; i < flags.size(); ++i) {
        if (flags.at(i))
            rows.append(int(i));
    }
    return rows;
}

} // namespace

ConversionSession::ConversionSession(const SessionSetup &setup, QObject *parent)
    : QObject(parent), m_layout(setup.layout),
      m_encoderPath(setup.encoderPath.isEmpty() ? encoderPathFor(setup.layout.programDir) : setup.encoderPath)
{
    m_tasks = new TaskListModel(this);
    m_probes = new ProbeQueue(m_encoderPath, 0, this);
    m_probes->setHelperPath(probeHelperPathFor(m_layout.helperDir));

    m_adder = new InputAdder(m_tasks, m_probes, this);
    connect(m_adder, &InputAdder::inputsNotAdded, this, &ConversionSession::inputsNotAdded);
    connect(m_adder, &InputAdder::listFileUnreadable, this, [this](const QString &path) {
        emit listFileUnreadable(tr("The list file \"%1\" could not be read; its inputs were not added.").arg(path));
    });
    connect(m_adder, &InputAdder::tasksPlaced, this, &ConversionSession::tasksPlaced);
    connect(m_adder, &InputAdder::tasksPutBack, this, &ConversionSession::tasksPutBack);
    connect(m_adder, &InputAdder::taskProbed, this, &ConversionSession::taskProbed);
    connect(m_adder, &InputAdder::idle, this, [this] { onAddingIdle(); });

    if (!setup.queueFile.isEmpty()) {
        m_queueKeeper = new QueueKeeper(m_tasks, TaskQueueFile(setup.queueFile), this);
        const QueueKeeper::Restored restored = m_queueKeeper->restore();
        probe(restored.toProbe);
        m_queueMessage = restored.message;
        connect(m_queueKeeper, &QueueKeeper::saveFailed, this, &ConversionSession::queueSaveFailed);
    }

    m_runner = new BatchRunner(m_encoderPath, this);
    // Each copy keeps its own logs, as it keeps its own list.
    m_logs = new TaskLogStore(QDir::cleanPath(setup.logFolder.isEmpty() ? m_layout.logDir : setup.logFolder), this);
    m_desktopReport = new BatchDesktopReport(nullptr, [this] { return m_userLooking && m_userLooking(); }, this);
    connectRunner();
}

ConversionSession::~ConversionSession()
{
    // The runner would otherwise outlive the task list it writes to.
    abort();
    m_adder->stop();
    // The stopped task is kept as such.
    if (m_queueKeeper)
        m_queueKeeper->flush();
}

bool ConversionSession::canProbe() const
{
    return isRunnableProgram(m_encoderPath) || !probeHelperPathFor(m_layout.helperDir).isEmpty();
}

bool ConversionSession::hasLog(quint64 taskId) const
{
    return m_logs->hasLog(taskId);
}

void ConversionSession::setDesktopNotifier(DesktopNotifier *notifier, std::function<bool()> userLooking)
{
    m_desktopReport->setNotifier(notifier);
    m_userLooking = std::move(userLooking);
}

// Every signal of the runner is handled here and nowhere else, each in the
// order the model, the logs and the front end need it: the model first, so
// that whoever hears the session's signal reads the task as it now is.
void ConversionSession::connectRunner()
{
    connect(m_runner, &BatchRunner::jobStarted, this, [this](quint64 id) {
        m_convertingTask = id;
        m_tasks->setStatus(id, TaskStatus::Converting);
        emit taskStarted(id);
    });
    connect(m_runner, &BatchRunner::currentJobChanged, this, &ConversionSession::currentTaskChanged);
    connect(m_runner, &BatchRunner::commandStarted, m_logs, &TaskLogStore::beginLog);
    connect(m_runner, &BatchRunner::outputRead, m_logs, &TaskLogStore::appendOutput);
    connect(m_runner, &BatchRunner::jobNoted, this, [this](quint64 id, const QStringList &notes) {
        for (const QString &line : notes)
            m_logs->appendOutput(id, QStringLiteral("Kelvane: %1\n").arg(line).toUtf8());
        m_tasks->setOutputNotes(id, notes);
    });
    connect(m_runner, &BatchRunner::streamsChosen, m_tasks, &TaskListModel::setStreamsChosen);
    // Kept with the task, so that a run killed meanwhile leaves nothing
    // behind once the list is restored.
    connect(m_runner, &BatchRunner::partialOutputMade, m_tasks, &TaskListModel::setPartialPath);
    connect(m_runner, &BatchRunner::progressRead, this, [this](quint64 id, int percent) {
        m_tasks->setConvertPercent(id, percent);
        emit taskProgressed(id, percent);
    });
    connect(m_runner, &BatchRunner::jobFinished, this, [this](quint64 id, JobResult result, const QString &detail) {
        if (result == JobResult::CompleteWithWarnings) {
            ++m_warnedTasks;
            // The encoder exited 0; the log says why the task is not plainly
            // complete.
            m_logs->appendOutput(id, (QLatin1Char('\n') + tr("Kelvane: complete with warnings.") + QLatin1Char('\n')
                                      + detail + QLatin1Char('\n'))
                                         .toUtf8());
        }
        m_logs->endLog(id);
        m_tasks->setStatus(id, taskStatusFor(result), detail);
        emit taskFinished(id, result, detail);
    });
    connect(m_runner, &BatchRunner::progressChanged, this, [this](int currentPercent, int totalPercent) {
        m_desktopReport->showProgress(totalPercent);
        emit progressChanged(currentPercent, totalPercent);
    });
    connect(&m_runner->clock(), &BatchClock::elapsedTextChanged, this, &ConversionSession::elapsedTextChanged);
    connect(&m_runner->clock(), &BatchClock::remainingTextChanged, this, &ConversionSession::remainingTextChanged);
    connect(m_runner, &BatchRunner::batchStopped, this, [this] {
        end(BatchOutcome{.kind = BatchOutcome::Stopped, .message = BatchTexts::StoppedText()});
    });
    connect(m_runner, &BatchRunner::batchFailedToStart, this, [this](const QString &message) {
        end(BatchOutcome{.kind = BatchOutcome::FailedToStart, .message = message});
    });
    // The output folder went away: one message, and the tasks not started
    // wait for the next Start.
    connect(m_runner, &BatchRunner::batchHalted, this, [this](const QString &message) {
        end(BatchOutcome{.kind = BatchOutcome::FailedToStart, .message = message});
    });
    connect(m_runner, &BatchRunner::batchFinished, this, [this](int failedCount, int jobCount) {
        // The tasks passed by count among the failed ones.
        end(BatchOutcome{.kind = BatchOutcome::Finished,
                         .failed = failedCount + m_passedTasks,
                         .total = jobCount + m_passedTasks});
    });
}

void ConversionSession::probe(const QList<quint64> &ids)
{
    for (quint64 id : ids)
        m_probes->enqueue(id, m_tasks->taskById(id).inputPath);
}

void ConversionSession::addFolder(const QString &dir, bool subfolders)
{
    if (subfolders)
        m_adder->addDirectoryTree(dir);
    else
        m_adder->addDirectory(dir);
}

void ConversionSession::setLookIntoSubfolders(std::function<bool()> rule)
{
    m_adder->setLookIntoSubfolders(std::move(rule));
}

void ConversionSession::addInputs(const QStringList &paths)
{
    m_adder->addInputs(paths);
}

void ConversionSession::addFile(const QString &path)
{
    m_adder->addFile(path);
}

void ConversionSession::addFolder(const QString &dir)
{
    m_adder->addDirectory(dir);
}

void ConversionSession::addStartupInputs(const QStringList &arguments)
{
    m_adder->addStartupInputs(arguments);
}

void ConversionSession::addHandedOverInputs(const QStringList &arguments)
{
    if (m_running) {
        // The list is fixed while a batch runs; the names wait for its end
        // rather than being lost.
        m_handedOverDuringBatch << arguments;
    } else if (!arguments.isEmpty()) {
        m_adder->addStartupInputs(arguments);
    }
}

bool ConversionSession::isAddingIdle() const
{
    return m_adder->isIdle();
}

void ConversionSession::stopAdding()
{
    m_startWhenProbed = false;
    m_adder->stop();
}

void ConversionSession::removeRows(const QList<int> &rows)
{
    if (m_running)
        return;
    for (int row : rows) {
        if (row >= 0 && row < m_tasks->taskCount())
            m_probes->cancel(m_tasks->taskId(row));
    }
    m_tasks->removeTasks(rows);
}

void ConversionSession::clear()
{
    if (m_running)
        return;
    for (int row = 0; row < m_tasks->taskCount(); ++row)
        m_probes->cancel(m_tasks->taskId(row));
    m_tasks->clearTasks();
}

void ConversionSession::restoreTasks(const QList<Task> &tasks)
{
    if (m_running)
        return;
    clear();
    QList<quint64> unprobed;
    for (const Task &task : tasks) {
        const quint64 id = m_tasks->restoreTask(task);
        if (task.lengthSec <= 0 && task.status != TaskStatus::Unreadable)
            unprobed << id;
    }
    probe(unprobed);
}

QList<int> ConversionSession::moveUp(const QList<int> &rows)
{
    if (m_running || rows.isEmpty())
        return rows;
    return flaggedRows(::moveTasksUp(*m_tasks, selectionFlags(rows, m_tasks->taskCount())));
}

QList<int> ConversionSession::moveDown(const QList<int> &rows)
{
    if (m_running || rows.isEmpty())
        return rows;
    return flaggedRows(::moveTasksDown(*m_tasks, selectionFlags(rows, m_tasks->taskCount())));
}

void ConversionSession::removeCompleted()
{
    if (!m_running)
        ::removeCompletedTasks(*m_tasks);
}

QList<quint64> ConversionSession::convertAgain(const QList<int> &rows)
{
    if (m_running)
        return {};
    const QList<quint64> toProbe = ::convertAgain(*m_tasks, rows);
    probe(toProbe);
    return toProbe;
}

StartVerdict ConversionSession::verdictFor(const QString &outputDir) const
{
    if (m_running)
        return StartVerdict::AlreadyRunning;
    switch (checkBatchStart(outputDir, m_tasks->taskCount())) {
    case BatchStartCheck::OutputDirMissing:
        return StartVerdict::OutputFolderMissing;
    case BatchStartCheck::NoTasks:
        return StartVerdict::NoTasks;
    case BatchStartCheck::Ready:
        break;
    }
    // Said before any task is touched: without an encoder none has failed.
    if (!isRunnableProgram(m_encoderPath))
        return StartVerdict::EncoderMissing;
    if (allTasksComplete(*m_tasks))
        return StartVerdict::AllComplete;
    if (nothingToConvert(*m_tasks))
        return StartVerdict::NothingToConvert;
    // Otherwise every task would run and fail with the same reason.
    if (!checkFolderWritable(outputDir))
        return StartVerdict::OutputFolderNotWritable;
    return StartVerdict::Started;
}

bool ConversionSession::mayCreateOutputFolder(const QString &outputDir) const
{
    // A relative name would be made wherever the program happens to run, a
    // name that something else already has cannot become a folder, and an
    // empty list has no use for one.
    return QDir::isAbsolutePath(outputDir) && !isPathTaken(QDir::cleanPath(outputDir)) && m_tasks->taskCount() > 0;
}

StartVerdict ConversionSession::start(const BatchRequest &request)
{
    if (m_running)
        return StartVerdict::AlreadyRunning;
    // A batch reads every task's length, so it waits for the probes still
    // running; a second Start meanwhile only updates what it asks for.
    if (!isAddingIdle()) {
        m_startWhenProbed = true;
        m_pendingRequest = request;
        return StartVerdict::WaitingForProbes;
    }
    m_startWhenProbed = false;
    return begin(request);
}

void ConversionSession::onAddingIdle()
{
    emit addingIdle();
    if (!m_startWhenProbed || !isAddingIdle())
        return;
    m_startWhenProbed = false;
    const StartVerdict verdict = begin(std::exchange(m_pendingRequest, {}));
    if (verdict != StartVerdict::Started)
        emit startRefused(verdict);
}

StartVerdict ConversionSession::begin(const BatchRequest &request)
{
    const StartVerdict verdict = verdictFor(request.outputDir);
    if (verdict != StartVerdict::Started)
        return verdict;
    // The batch keeps the folder and the settings it started with, whatever
    // the controls show meanwhile.
    m_batch = request;
    const BatchPlan plan = planBatch(*m_tasks, m_batch.outputDir, m_batch.extension, m_batch.profileArguments);
    m_passedTasks = int(plan.passedInputs.size());
    m_warnedTasks = 0;
    m_convertingTask = 0;
    m_running = true;
    emit batchStarted();
    if (plan.jobs.isEmpty()) {
        // Every task was passed by: the batch ends, from the event loop like
        // any other, with all of them failed.
        QTimer::singleShot(0, this, [this] {
            if (m_running)
                end(BatchOutcome{.kind = BatchOutcome::Finished, .failed = m_passedTasks, .total = m_passedTasks});
        });
        return StartVerdict::Started;
    }
    m_runner->runBatch(plan.jobs, m_batch.settings, plan.passedInputs + plan.keptPaths);
    return StartVerdict::Started;
}

void ConversionSession::end(BatchOutcome outcome)
{
    outcome.warned = m_warnedTasks;
    if (outcome.kind == BatchOutcome::Finished) {
        m_lastCounts = BatchCounts{outcome.failed, outcome.warned, outcome.total};
        outcome.message = completionMessageFor(m_lastCounts).text;
        m_desktopReport->announceFinished(outcome.failed, outcome.total);
    } else {
        m_desktopReport->clearProgress();
    }
    m_running = false;
    emit batchEnded(outcome);
    leaveBatch();
}

void ConversionSession::leaveBatch()
{
    m_running = false;
    // What a later start handed over meanwhile joins the list now.
    if (!m_handedOverDuringBatch.isEmpty())
        addHandedOverInputs(std::exchange(m_handedOverDuringBatch, {}));
}

void ConversionSession::stop()
{
    m_startWhenProbed = false;
    m_runner->stop();
}

void ConversionSession::abort()
{
    m_startWhenProbed = false;
    if (!m_running)
        return;
    if (m_runner->state() != BatchState::Idle)
        m_runner->abort();
    m_desktopReport->clearProgress();
    leaveBatch();
}

void ConversionSession::runCompletionStep(const CompletionHooks &hooks, std::function<void()> backToIdle) const
{
    ::runCompletionStep(m_batch.settings, m_lastCounts, m_batch.outputDir, hooks, std::move(backToIdle));
}
