/*
 * Drives one command-line run through a ConversionSession of its own. start() reads the window's
 * settings without writing them, resolves the profile and output folder, builds the BatchRequest,
 * wires the session's signals to the report and hands over the inputs. Once adding is idle,
 * inputsSettled() applies the range, numbers the tasks, and either prints the commands or starts
 * the batch. Inputs lost before any conversion are counted in m_failedBeforeStart and added to the
 * final tally. Every path ends through finish(), which emits finished() only once, from the event
 * loop.
 */
#include "cli/CliConversion.h"

#include "cli/CommandListing.h"
#include "cli/ConsoleText.h"
#include "cli/ProfileChoices.h"
#include "engine/OutputNaming.h"
#include "engine/ShellCommandLine.h"
#include "engine/TimeText.h"
#include "platform/FolderMaking.h"
#include "platform/FolderWriting.h"
#include "platform/PathText.h"
#include "profiles/ProfileArguments.h"
#include "shell/SessionTexts.h"
#include "shell/Settings.h"
#include "tasks/InputRules.h"
#include "tasks/TaskJobs.h"
#include "tasks/TaskListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// A task's outcome for scripts, in the words the kept list stores it with.
QString statusKey(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Complete:
        return QStringLiteral("complete");
    case TaskStatus::CompleteWithWarnings:
        return QStringLiteral("complete-with-warnings");
    case TaskStatus::Stopped:
        return QStringLiteral("stopped");
    case TaskStatus::Converting:
        return QStringLiteral("converting");
    case TaskStatus::Ready:
        return QStringLiteral("waiting");
    // Both fall out of the switch to the "failed" below, so a script gets one word for an input
    // that broke and for one that could not be read; Ready is reported as "waiting".
    case TaskStatus::Failed:
    case TaskStatus::Unreadable:
        break;
    }
    return QStringLiteral("failed");
}

// Exit 1 covers any failed, warned or stopped task, 2 a usage error and 130 an interrupt; a clean
// run passes 0 directly.
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitInterrupted = 130;

} // namespace

CliConversion::CliConversion(const AppLayout &layout, CliOptions options, std::unique_ptr<CliReport> report,
                             QObject *parent)
    : QObject(parent), m_layout(layout), m_options(std::move(options)), m_report(std::move(report))
{
}

CliConversion::~CliConversion() = default;

void CliConversion::refuse(const QString &text)
{
    // Prints the reason to standard error and ends with exit 2; callers write "return refuse(...)"
    // so nothing after the refusal runs.
    writeConsole(stderr, QStringLiteral("kelvane-cli: ") + text + QLatin1Char('\n'));
    finish(ExitUsage);
}

void CliConversion::finish(int exitCode)
{
    // Only the first call counts, so a later path, such as a batch end after a refusal, neither
    // changes the exit code nor emits twice.
    if (m_done)
        return;
    m_done = true;
    // From the event loop, so that a caller connected after start() hears it.
    QTimer::singleShot(0, this, [this, exitCode] { emit finished(exitCode); });
}

void CliConversion::start()
{
    // What the window would use, read but never written: a script must not
    // change the user's choices.
    Settings settings(m_layout);
    // A settings file that fails to load is only reported; the run goes on, and a profile or
    // folder still missing afterwards is refused below.
    if (const Result<void> loaded = settings.loadGeneral(); !loaded)
        writeConsole(stderr, QStringLiteral("kelvane-cli: ") + loaded.reason() + QLatin1Char('\n'));
    QString profileName = m_options.profile;
    if (profileName.isEmpty()) {
        // The window's choices, which hold the last profile, are read only when --profile was not
        // given.
        if (const Result<void> loaded = settings.loadWindowChoices(true); !loaded)
            writeConsole(stderr, QStringLiteral("kelvane-cli: ") + loaded.reason() + QLatin1Char('\n'));
        profileName = findProfileName(m_layout, settings.profileName());
        if (profileName.isEmpty()) {
            return refuse(tr("No profile is chosen yet; name one with --profile (kelvane-cli --list-profiles "
                             "lists them)."));
        }
    }
    // The --set choices are applied on top of the named profile; any failure to resolve the
    // profile or a choice becomes a usage error with its reason.
    const Result<Profile> profile = profileWithChoices(m_layout, profileName, m_options.choices);
    if (!profile)
        return refuse(profile.reason());

    QString outputDir = m_options.outputDir.isEmpty() ? settings.outputFolder() : m_options.outputDir;
    if (outputDir.isEmpty())
        return refuse(tr("No output folder is chosen yet; name one with --output."));
    // A relative --output is resolved against the current directory, cleaned and given a trailing
    // separator, e.g. "out" run from /home/u becomes /home/u/out plus the separator.
    outputDir = ensureTrailingSeparator(QDir::cleanPath(QDir::current().absoluteFilePath(outputDir)));
    if (!QFileInfo(outputDir).isDir()) {
        // A missing folder is refused unless --mkdir was given, and also when isPathTaken holds
        // for the cleaned path, which no longer has the trailing separator.
        if (!m_options.makeOutputDir || isPathTaken(QDir::cleanPath(outputDir)))
            return refuse(tr("The output folder \"%1\" does not exist (--mkdir makes it).").arg(outputDir));
        // Only a real conversion makes the folder; any other action, such as printing commands,
        // creates nothing even with --mkdir.
        if (m_options.action == CliOptions::Action::Convert) {
            if (const QString reason = makeFolderWithParents(outputDir); !reason.isEmpty())
                return refuse(tr("The output folder \"%1\" could not be made: %2").arg(outputDir, reason));
        }
    }

    BatchSettingsSnapshot snapshot = settings.snapshot();
    // A script decides for itself what follows a batch.
    snapshot.autoOpenDir = snapshot.autoExit = snapshot.autoTurnOff = false;
    if (m_options.jobs)
        snapshot.conversionsAtOnce = *m_options.jobs;
    // --overwrite sets renameExisting to false and --rename sets it to true; with neither, the
    // preferences' choice stays.
    if (m_options.overwrite)
        snapshot.renameExisting = !*m_options.overwrite;
    m_request.outputDir = outputDir;
    m_request.extension = profile->outputExtension();
    m_request.profileArguments = encoderArguments(*profile);
    m_request.settings = snapshot;

    SessionSetup setup;
    setup.layout = m_layout;
    // The encoder logs go into the temporary folder this object owns, so they are removed with it
    // when the run ends.
    setup.logFolder = m_logFolder.path();
    m_session = new ConversionSession(setup, this);
    connect(m_session, &ConversionSession::inputsNotAdded, this, [this](const QStringList &reasons) {
        for (const QString &reason : reasons)
            m_report->noted(tr("Not added: %1").arg(reason));
        // Each refused input counts as a failure before start, so the summary and exit code
        // include it even though it never became a task.
        m_failedBeforeStart += int(reasons.size());
    });
    connect(m_session, &ConversionSession::listFileUnreadable, this, [this](const QString &message) {
        m_report->noted(message);
        ++m_failedBeforeStart;
    });
    // This is one of two ways into inputsSettled(); the queued call at the end of start() is the
    // other, and m_settled keeps it to one pass.
    connect(m_session, &ConversionSession::addingIdle, this, [this] { inputsSettled(); });
    connect(m_session, &ConversionSession::taskStarted, this, &CliConversion::onTaskStarted);
    connect(m_session, &ConversionSession::taskProgressed, this,
            [this](quint64 id, int percent) { m_report->taskProgressed(id, percent); });
    connect(m_session, &ConversionSession::taskFinished, this, &CliConversion::onTaskFinished);
    // The report hears the total only when it changes; the first argument is ignored.
    connect(m_session, &ConversionSession::progressChanged, this, [this](int, int total) {
        if (total == m_totalPercent)
            return;
        m_totalPercent = total;
        m_report->totalProgressed(m_totalPercent, m_elapsed, m_remaining);
    });
    connect(m_session, &ConversionSession::elapsedTextChanged, this, [this](const QString &text) {
        // A new elapsed text is reported at once, together with the last total and remaining
        // texts.
        m_elapsed = text;
        m_report->totalProgressed(m_totalPercent, m_elapsed, m_remaining);
    });
    connect(m_session, &ConversionSession::remainingTextChanged, this, [this](const QString &text) {
        // The remaining text is only stored; it reaches the report with the next total or elapsed
        // change.
        m_remaining = text;
    });
    connect(m_session, &ConversionSession::batchEnded, this, &CliConversion::onBatchEnded);

    // A list file may stand anywhere among the names, not only first as
    // when the window is started with one.
    QStringList inputs;
    for (const QString &input : std::as_const(m_options.inputs)) {
        // Only names ending in ".tmp" (any case) are treated as list files; every other name is
        // made absolute against the current directory and passed on.
        if (!input.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)) {
            inputs << QDir::current().absoluteFilePath(input);
            continue;
        }
        QString unreadable;
        QStringList refused;
        // The list file's inputs join the others in place, while an unreadable file name and the
        // refused lines come back through the two out-parameters.
        inputs << inputsFromArguments({input}, &unreadable, &refused);
        if (!unreadable.isEmpty()) {
            m_report->noted(tr("The list file \"%1\" could not be read; its inputs were not added.").arg(unreadable));
            ++m_failedBeforeStart;
        }
        for (const QString &line : std::as_const(refused))
            m_report->noted(tr("Not added: %1").arg(line));
        m_failedBeforeStart += int(refused.size());
    }
    m_session->addInputs(inputs);
    // When the session is already idle after adding, inputsSettled() is queued rather than waiting
    // for addingIdle; the queue also lets a caller connect to finished() first.
    if (m_session->isAddingIdle())
        QTimer::singleShot(0, this, [this] { inputsSettled(); });
}

void CliConversion::interrupt()
{
    if (m_done)
        return;
    m_interrupted = true;
    // A running batch is stopped and ends through onBatchEnded(), which sees m_interrupted and
    // exits 130; before the start, the run ends here.
    if (m_started && m_session->isRunning()) {
        m_session->stop();
        return;
    }
    // Nothing converts yet: the probes end with the session.
    finish(ExitInterrupted);
}

void CliConversion::inputsSettled()
{
    // Reached from addingIdle or the queued call in start(); only the first pass counts, and none
    // after a refusal or an interrupt.
    if (m_settled || m_done)
        return;
    m_settled = true;
    // The range goes first because it removes rows, and the numbers below must match the rows that
    // are left.
    applyRange();
    TaskListModel &tasks = *m_session->tasks();
    // Places are 1-based, e.g. the third row gets 3; eventFor() reports them with the count of
    // numbered tasks.
    for (int row = 0; row < tasks.taskCount(); ++row)
        m_numbers.insert(tasks.taskId(row), row + 1);

    if (m_options.action == CliOptions::Action::PrintCommands) {
        printCommands();
        return;
    }
    // With no task left (all refused or out of range), the report gets a summary carrying only the
    // failures before start.
    if (tasks.taskCount() == 0) {
        m_report->finished({.failed = m_failedBeforeStart, .exitCode = ExitFailed});
        return finish(ExitFailed);
    }
    switch (m_session->start(m_request)) {
    case StartVerdict::Started:
        m_started = true;
        return;
    case StartVerdict::EncoderMissing:
        writeConsole(stderr, QStringLiteral("kelvane-cli: ") +
                                 tr("ffmpeg was not found. Install it, for example with \"sudo apt-get install "
                                    "ffmpeg\".") +
                                 QLatin1Char('\n'));
        return finish(ExitFailed);
    case StartVerdict::OutputFolderMissing:
        return refuse(tr("The output folder \"%1\" does not exist (--mkdir makes it).").arg(m_request.outputDir));
    case StartVerdict::OutputFolderNotWritable:
        // Said before any input runs, so that no task fails for it.
        return refuse(SessionTexts::outputFolderNotWritableText(m_request.outputDir,
                                                                checkFolderWritable(m_request.outputDir).reason()));
    default:
        // Every input was passed by or nothing is left: nothing converts.
        m_report->finished({.failed = m_failedBeforeStart, .exitCode = ExitFailed});
        return finish(ExitFailed);
    }
}

void CliConversion::applyRange()
{
    if (!m_options.startSec && !m_options.endSec)
        return;
    TaskListModel &tasks = *m_session->tasks();
    QList<int> unfit;
    for (int row = 0; row < tasks.taskCount(); ++row) {
        Task task = tasks.task(row);
        // Unreadable inputs and inputs without a positive length keep their own range and are left
        // to the batch.
        if (task.status == TaskStatus::Unreadable || task.lengthSec <= 0)
            continue;
        const double start = m_options.startSec.value_or(0);
        // An end past a shorter input converts that input to its end.
        const double end = qMin(m_options.endSec.value_or(task.lengthSec), task.lengthSec);
        // E.g. --start 10 --end 60 on a 40-second file gives 10 to 40, while --start 50 on it
        // gives 50 >= 40, so the row is dropped and noted.
        if (start >= end) {
            m_report->noted(tr("Not converted: %1 (the range starts at %2, but the file is only %3 long)")
                                .arg(task.inputPath, secondsToTimeText(start), secondsToTimeText(task.lengthSec)));
            unfit << row;
            continue;
        }
        task.startSec = start;
        task.endSec = end;
        tasks.updateTask(task);
    }
    m_failedBeforeStart += int(unfit.size());
    // The rows are removed together after the loop, so the row indexes used while iterating stay
    // valid.
    m_session->removeRows(unfit);
}

void CliConversion::printCommands()
{
    // The same plan a batch would use, built from the session's tasks and the request, with
    // nothing run.
    const BatchPlan plan = planBatch(*m_session->tasks(), m_request.outputDir, m_request.extension,
                                     m_request.profileArguments);
    // Each input the plan passes by counts as failed and is noted.
    int failed = m_failedBeforeStart + int(plan.passedInputs.size());
    for (const QString &input : plan.passedInputs)
        m_report->noted(tr("Not converted: %1 (the encoder cannot read it)").arg(input));
    const QString encoder = m_session->encoderPath();
    // A job that listCommands refuses comes back with a reason instead of arguments; each one is
    // noted and counted as failed.
    for (const ListedCommand &command : listCommands(plan.jobs, m_request.settings, plan.passedInputs + plan.keptPaths)) {
        if (!command.refusal.isEmpty()) {
            m_report->noted(tr("Not converted: %1 (%2)")
                                .arg(m_session->tasks()->taskById(command.id).inputPath, command.refusal));
            ++failed;
            continue;
        }
        // Each accepted job is printed as one shell command line on standard output.
        writeConsole(stdout, shellCommandLine(encoder, command.arguments) + QLatin1Char('\n'));
    }
    // One refused input gives exit 1 even when every other command was printed.
    finish(failed > 0 ? ExitFailed : 0);
}

CliTaskEvent CliConversion::eventFor(quint64 id) const
{
    const Task task = m_session->tasks()->taskById(id);
    CliTaskEvent event;
    event.id = id;
    // An id not numbered in inputsSettled() gets 0 from value().
    event.number = m_numbers.value(id);
    event.count = int(m_numbers.size());
    event.input = task.inputPath;
    event.status = statusKey(task.status);
    event.statusText = taskStatusText(task.status);
    event.detail = task.failureDetail;
    return event;
}

void CliConversion::onTaskStarted(quint64 id)
{
    m_report->taskStarted(eventFor(id));
}

void CliConversion::onTaskFinished(quint64 id, JobResult result, const QString &detail)
{
    CliTaskEvent event = eventFor(id);
    // The status comes from the job's result and the detail from the signal, replacing what
    // eventFor() read from the task.
    const TaskStatus status = taskStatusFor(result);
    event.status = statusKey(status);
    event.statusText = taskStatusText(status);
    event.detail = detail;
    m_report->taskFinished(event);
}

void CliConversion::onBatchEnded(const BatchOutcome &outcome)
{
    CliSummary summary;
    const TaskListModel &tasks = *m_session->tasks();
    for (int row = 0; row < tasks.taskCount(); ++row) {
        // Tallies the final statuses; a task still Ready when the batch ends never ran, so it
        // counts as stopped.
        switch (tasks.task(row).status) {
        case TaskStatus::Complete:
            ++summary.completed;
            break;
        case TaskStatus::CompleteWithWarnings:
            ++summary.warned;
            break;
        case TaskStatus::Stopped:
        case TaskStatus::Ready:
            ++summary.stopped;
            break;
        // Failed, Unreadable and any other status, including Converting, count as failed.
        default:
            ++summary.failed;
            break;
        }
    }
    summary.failed += m_failedBeforeStart;
    if (outcome.kind == BatchOutcome::FailedToStart && !outcome.message.isEmpty())
        writeConsole(stderr, QStringLiteral("kelvane-cli: ") + outcome.message + QLatin1Char('\n'));
    // An interrupt overrides every other outcome, giving 130 even when tasks failed; otherwise any
    // failure, warning or stop gives 1, and none leaves the summary's default exit code.
    if (m_interrupted || outcome.kind == BatchOutcome::Stopped)
        summary.exitCode = ExitInterrupted;
    else if (summary.failed > 0 || summary.warned > 0 || summary.stopped > 0)
        summary.exitCode = ExitFailed;
    m_report->finished(summary);
    finish(summary.exitCode);
}
