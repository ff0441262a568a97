// The conversion session without a window: adding and probing, Start and
// its verdicts, a batch converting with the real encoder on tiny clips, Stop
// and abort, names handed over during a batch, and the kept list.
#include "shell/ConversionSession.h"

#include "engine/BatchRunner.h"
#include "engine/TaskLogStore.h"
#include "shell/SessionTexts.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskQueueFile.h"

#include "BatchTest.h"
#include "ProbedTask.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using BatchTest::ChildProcesses;
using BatchTest::Entries;
using TestSupport::Fixture;

Q_DECLARE_METATYPE(StartVerdict)
Q_DECLARE_METATYPE(BatchOutcome)

namespace {

constexpr int Timeout = 60000;

// A program folder, an output folder and a session on them; the session goes
// first.
struct SessionBench {
    QTemporaryDir tmp;
    QString appDir = tmp.path() + QStringLiteral("/app/");
    QString outDir = tmp.path() + QStringLiteral("/out/");
    std::unique_ptr<ConversionSession> session;

    explicit SessionBench(const QString &encoderPath = TestSupport::RealEncoderPath(),
                          const QString &queueFile = QString())
    {
        QDir().mkpath(appDir);
        QDir().mkpath(outDir);
        Open(encoderPath, queueFile);
    }
    void Open(const QString &encoderPath, const QString &queueFile = QString())
    {
        session.reset();
        session = std::make_unique<ConversionSession>(SessionSetup{.layout = AppLayout::portable(appDir),
                                                                   .queueFile = queueFile,
                                                                   .encoderPath = encoderPath});
    }
    TaskListModel &Tasks() const { return *session->tasks(); }
    BatchRequest Request(const QString &outputDir = QString()) const
    {
        return BatchRequest{.outputDir = outputDir.isEmpty() ? outDir : outputDir,
                            .extension = QStringLiteral(".mp4"),
                            .profileArguments = {QStringLiteral("-vcodec"), QStringLiteral("mpeg4"),
                                                 QStringLiteral("-acodec"), QStringLiteral("aac")},
                            .settings = {}};
    }
    bool AddAndProbe(const QStringList &fixtures)
    {
        QStringList paths;
        for (const QString &name : fixtures)
            paths << Fixture(name);
        if (paths.contains(QString()))
            return false;
        session->addInputs(paths);
        return QTest::qWaitFor([this] { return session->isAddingIdle(); }, Timeout);
    }
    // A task as the probe leaves it, without running one.
    void AddProbed(const QString &fixture, TaskStatus status = TaskStatus::Ready)
    {
        Task task = TestSupport::probedTask(Fixture(fixture), status, 1);
        task.id = Tasks().appendTask(task.inputPath);
        Tasks().updateTask(task);
    }
    QStringList Statuses() const { return BatchTest::Statuses(Tasks()); }
    QStringList Inputs() const
    {
        QStringList inputs;
        for (int row = 0; row < Tasks().taskCount(); ++row)
            inputs << QFileInfo(Tasks().task(row).inputPath).fileName();
        return inputs;
    }
};

BatchOutcome Outcome(const QSignalSpy &ended)
{
    return ended.isEmpty() ? BatchOutcome{} : ended.last().at(0).value<BatchOutcome>();
}

} // namespace

class TestConversionSession final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<StartVerdict>();
        qRegisterMetaType<BatchOutcome>();
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on PATH");
        QVERIFY(!Fixture(QStringLiteral("clip.avi")).isEmpty());
    }

    // Each task is reported as it starts and ends and its row follows; the
    // input the encoder cannot read is passed by and counts as failed.
    void addProbeAndStart_convertsAndReportsEachTask()
    {
        SessionBench bench;
        QVERIFY(bench.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("not-a-video.mp4"),
                                   QStringLiteral("two-seconds.mp4")}));
        QCOMPARE(bench.Statuses(), QStringList({"OK", "Unreadable", "OK"}));
        QSignalSpy started(bench.session.get(), &ConversionSession::batchStarted);
        QSignalSpy taskStarted(bench.session.get(), &ConversionSession::taskStarted);
        QSignalSpy finished(bench.session.get(), &ConversionSession::taskFinished);
        QSignalSpy progressed(bench.session.get(), &ConversionSession::taskProgressed);
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        // What a task shows when its start is reported: the model first.
        QStringList statusAtStart;
        connect(bench.session.get(), &ConversionSession::taskStarted, this, [&](quint64 id) {
            statusAtStart << taskStatusText(bench.Tasks().taskById(id).status);
        });

        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::Started);
        // Said before start() returned.
        QCOMPARE(started.count(), 1);
        QVERIFY(bench.session->isRunning());
        QVERIFY(ended.wait(Timeout));

        const quint64 first = bench.Tasks().taskId(0), last = bench.Tasks().taskId(2);
        QCOMPARE(taskStarted.count(), 2);
        QCOMPARE(taskStarted.at(0).at(0).toULongLong(), first);
        QCOMPARE(taskStarted.at(1).at(0).toULongLong(), last);
        QCOMPARE(statusAtStart, QStringList({"Converting", "Converting"}));
        QCOMPARE(finished.count(), 2);
        for (const QList<QVariant> &args : std::as_const(finished))
            QCOMPARE(args.at(1).value<JobResult>(), JobResult::Complete);
        QVERIFY(!progressed.isEmpty());
        QCOMPARE(progressed.last().at(1).toInt(), 100);
        QCOMPARE(ended.count(), 1);
        const BatchOutcome outcome = Outcome(ended);
        QCOMPARE(outcome.kind, BatchOutcome::Finished);
        QCOMPARE(outcome.failed, 1);
        QCOMPARE(outcome.total, 3);
        QCOMPARE(outcome.warned, 0);
        QVERIFY(!outcome.message.isEmpty());
        QVERIFY(!bench.session->isRunning());
        QCOMPARE(bench.Statuses(), QStringList({"Complete", "Unreadable", "Complete"}));
        QCOMPARE(Entries(bench.outDir), QStringList({"clip.mp4", "two-seconds.mp4"}));
        QVERIFY(bench.session->logs()->hasLog(first));
        QVERIFY(bench.session->logs()->hasLog(last));
        QCOMPARE(bench.session->convertingTask(), last);
    }

    // A list of nothing but inputs the encoder cannot read still makes a
    // batch that ends, from the event loop like any other, all of it failed.
    void onlyUnreadableInputs_endAsAFailedBatch()
    {
        SessionBench bench;
        QVERIFY(bench.AddAndProbe({QStringLiteral("not-a-video.mp4")}));
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::Started);
        QCOMPARE(ended.count(), 0);
        QVERIFY(bench.session->isRunning());
        QVERIFY(ended.wait(Timeout));
        QCOMPARE(Outcome(ended).kind, BatchOutcome::Finished);
        QCOMPARE(Outcome(ended).failed, 1);
        QCOMPARE(Outcome(ended).total, 1);
        QVERIFY(!bench.session->isRunning());
        QCOMPARE(bench.Statuses(), QStringList({"Unreadable"}));
    }

    // A Start while rows are still being probed waits for the probes, then
    // starts by itself; when the list no longer allows a batch by then, the
    // refusal comes instead, and nothing has been touched.
    void startWhileProbing_waitsThenStarts_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("starts") << true;
        QTest::newRow("then refused: no output folder") << false;
    }
    void startWhileProbing_waitsThenStarts()
    {
        QFETCH(bool, folderExists);
        SessionBench bench;
        const QString outDir = folderExists ? bench.outDir : bench.tmp.path() + QStringLiteral("/gone/");
        QSignalSpy started(bench.session.get(), &ConversionSession::batchStarted);
        QSignalSpy refused(bench.session.get(), &ConversionSession::startRefused);
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        bench.session->addInputs({Fixture(QStringLiteral("clip.avi")), Fixture(QStringLiteral("clip.wmv"))});
        QVERIFY(!bench.session->isAddingIdle());

        QCOMPARE(bench.session->start(bench.Request(outDir)), StartVerdict::WaitingForProbes);
        QCOMPARE(bench.session->start(bench.Request(outDir)), StartVerdict::WaitingForProbes);
        QCOMPARE(started.count(), 0);
        QVERIFY(bench.session->isWaitingToStart());
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty() || !refused.isEmpty(), Timeout);
        QVERIFY(!bench.session->isWaitingToStart());
        if (folderExists) {
            QCOMPARE(started.count(), 1);
            QVERIFY(ended.wait(Timeout));
            QCOMPARE(Outcome(ended).kind, BatchOutcome::Finished);
            QCOMPARE(bench.Statuses(), QStringList({"Complete", "Complete"}));
        } else {
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.first().at(0).value<StartVerdict>(), StartVerdict::OutputFolderMissing);
            QCOMPARE(started.count(), 0);
            QCOMPARE(bench.Statuses(), QStringList({"OK", "OK"}));
            QVERIFY(!QFileInfo::exists(outDir));
        }
        // Each Start counts once: no second batch follows.
        QTest::qWait(50);
        QCOMPARE(started.count() + refused.count(), 1);
    }

    // Stop, like the button, and then Start with nothing waiting any more.
    void stopWhileWaitingForProbes_startsNothing()
    {
        SessionBench bench;
        QSignalSpy started(bench.session.get(), &ConversionSession::batchStarted);
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        bench.session->addInputs({Fixture(QStringLiteral("clip.avi"))});
        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::WaitingForProbes);
        bench.session->stop();
        QTRY_VERIFY_WITH_TIMEOUT(bench.session->isAddingIdle(), Timeout);
        QTest::qWait(50);
        QCOMPARE(started.count(), 0);
        QCOMPARE(ended.count(), 0);
        QCOMPARE(bench.Statuses(), QStringList({"OK"}));
    }

    // Every refusal is decided before any task is touched: statuses,
    // details and the output folder stay as they were, and no batch begins.
    void verdicts_leaveEveryTaskUntouched_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<StartVerdict>("verdict");
        QTest::newRow("no tasks") << "empty" << StartVerdict::NoTasks;
        QTest::newRow("missing output folder") << "missing folder" << StartVerdict::OutputFolderMissing;
        QTest::newRow("empty output folder name") << "empty folder name" << StartVerdict::OutputFolderMissing;
        QTest::newRow("no encoder") << "no encoder" << StartVerdict::EncoderMissing;
        QTest::newRow("all complete") << "all complete" << StartVerdict::AllComplete;
        QTest::newRow("complete or unreadable") << "complete or unreadable" << StartVerdict::NothingToConvert;
        QTest::newRow("output folder not writable") << "unwritable folder" << StartVerdict::OutputFolderNotWritable;
    }
    void verdicts_leaveEveryTaskUntouched()
    {
        QFETCH(QString, setUp);
        QFETCH(StartVerdict, verdict);
        SessionBench bench(setUp == QLatin1String("no encoder") ? QStringLiteral("/nonexistent/kelvane-no-encoder")
                                                                : TestSupport::RealEncoderPath());
        if (setUp != QLatin1String("empty")) {
            const bool finished = setUp == QLatin1String("all complete") || setUp == QLatin1String("complete or unreadable");
            const TaskStatus status = finished ? TaskStatus::Complete : TaskStatus::Ready;
            const TaskStatus second = setUp == QLatin1String("complete or unreadable") ? TaskStatus::Unreadable : status;
            bench.AddProbed(QStringLiteral("clip.avi"), status);
            bench.AddProbed(QStringLiteral("clip.mp4"), second);
            bench.Tasks().setStatus(bench.Tasks().taskId(1), second, QStringLiteral("kept detail"));
        }
        QList<Task> before;
        for (int row = 0; row < bench.Tasks().taskCount(); ++row)
            before << bench.Tasks().task(row);
        QString outDir = bench.outDir;
        if (setUp == QLatin1String("missing folder"))
            outDir = bench.tmp.path() + QStringLiteral("/missing/");
        else if (setUp == QLatin1String("empty folder name"))
            outDir = QString();
        else if (setUp == QLatin1String("unwritable folder"))
            outDir = QStringLiteral("/proc/self/");  // not even root may make a file there
        BatchRequest request = bench.Request();
        request.outputDir = outDir;
        QSignalSpy started(bench.session.get(), &ConversionSession::batchStarted);
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);

        QCOMPARE(bench.session->verdictFor(outDir), verdict);
        QCOMPARE(bench.session->start(request), verdict);
        QTest::qWait(50);
        QCOMPARE(started.count(), 0);
        QCOMPARE(ended.count(), 0);
        QVERIFY(!bench.session->isRunning());
        QCOMPARE(bench.Tasks().taskCount(), before.size());
        for (int row = 0; row < before.size(); ++row) {
            const Task now = bench.Tasks().task(row);
            QCOMPARE(now.status, before.at(row).status);
            QCOMPARE(now.failureDetail, before.at(row).failureDetail);
            QCOMPARE(now.convertPercent, before.at(row).convertPercent);
        }
        QCOMPARE(Entries(bench.outDir), QStringList());
        QCOMPARE(ChildProcesses(), 0);
        QVERIFY(!SessionTexts::verdictText(verdict, bench.session->encoderPath()).isEmpty());
        if (setUp == QLatin1String("missing folder")) {
            QVERIFY(!QFileInfo::exists(outDir));
            // The window may offer to make it: a name of its own, tasks to put there.
            QVERIFY(bench.session->mayCreateOutputFolder(outDir));
        } else if (setUp == QLatin1String("empty folder name")) {
            QVERIFY(!bench.session->mayCreateOutputFolder(outDir));
        }
    }

    // Stop and abort in the middle of the second task: no partial file, no
    // encoder left, the task marked stopped and the third never started.
    // Stop reports the end; abort, for a program that is going, does not.
    void stopOrAbort_midTask_leavesNoPartial_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::newRow("stop") << false;
        QTest::newRow("abort") << true;
    }
    void stopOrAbort_midTask_leavesNoPartial()
    {
        QFETCH(bool, abort);
        SessionBench bench;
        QVERIFY(bench.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("two-seconds.mp4"),
                                   QStringLiteral("clip.mov")}));
        QSignalSpy taskStarted(bench.session.get(), &ConversionSession::taskStarted);
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::Started);
        QTRY_COMPARE_WITH_TIMEOUT(taskStarted.count(), 2, Timeout);

        if (abort) {
            bench.session->abort();
            QVERIFY(!bench.session->isRunning());
            QTest::qWait(100);
            QCOMPARE(ended.count(), 0);
        } else {
            bench.session->stop();
            QVERIFY(ended.wait(Timeout));
            QCOMPARE(ended.count(), 1);
            QCOMPARE(Outcome(ended).kind, BatchOutcome::Stopped);
            QCOMPARE(Outcome(ended).message, SessionTexts::stoppedText());
        }
        QCOMPARE(bench.Statuses(), QStringList({"Complete", "Stop", "OK"}));
        QCOMPARE(Entries(bench.outDir), QStringList({"clip.mp4"}));
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(taskStarted.count(), 2);
    }

    // While a batch runs the list is fixed: edits change nothing, and names
    // handed over by a later start of the program join once it has ended.
    void whileRunning_listIsFixed_andHandedOverNamesJoinAfter()
    {
        SessionBench bench;
        QVERIFY(bench.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mov")}));
        const QString handed = Fixture(QStringLiteral("clip.mp4"));
        QSignalSpy ended(bench.session.get(), &ConversionSession::batchEnded);
        QStringList inputsAtEnd;
        connect(bench.session.get(), &ConversionSession::batchEnded, this,
                [&] { inputsAtEnd = bench.Inputs(); });
        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::Started);

        bench.session->addHandedOverInputs({handed});
        bench.session->removeRows({0});
        QCOMPARE(bench.session->moveDown({0}), QList<int>({0}));
        QCOMPARE(bench.session->convertAgain({0, 1}), QList<quint64>());
        bench.session->clear();
        QCOMPARE(bench.session->start(bench.Request()), StartVerdict::AlreadyRunning);
        QCOMPARE(bench.Inputs(), QStringList({"clip.avi", "clip.mov"}));

        QVERIFY(ended.wait(Timeout));
        QCOMPARE(Outcome(ended).kind, BatchOutcome::Finished);
        QCOMPARE(Outcome(ended).total, 2);
        // Whoever hears the end still sees the batch's own list.
        QCOMPARE(inputsAtEnd, QStringList({"clip.avi", "clip.mov"}));
        QCOMPARE(bench.Inputs(), QStringList({"clip.avi", "clip.mov", "clip.mp4"}));
        QCOMPARE(bench.Statuses(), QStringList({"Complete", "Complete", "OK"}));
        QTRY_VERIFY_WITH_TIMEOUT(bench.session->isAddingIdle(), Timeout);

        // Idle again, the edits work.
        QCOMPARE(bench.session->moveUp({2}), QList<int>({1}));
        QCOMPARE(bench.Inputs(), QStringList({"clip.avi", "clip.mp4", "clip.mov"}));
        bench.session->removeRows({0});
        QCOMPARE(bench.Inputs(), QStringList({"clip.mp4", "clip.mov"}));
        bench.session->clear();
        QCOMPARE(bench.Tasks().taskCount(), 0);
    }

    // What could not be added is reported once per add action, and an
    // unreadable list file by its own signal.
    void namesNotAdded_areReportedPerAction()
    {
        SessionBench bench;
        QSignalSpy notAdded(bench.session.get(), &ConversionSession::inputsNotAdded);
        QSignalSpy unreadableList(bench.session.get(), &ConversionSession::listFileUnreadable);
        const QString gone = bench.tmp.path() + QStringLiteral("/gone.avi");
        bench.session->addInputs({gone, Fixture(QStringLiteral("clip.avi")), gone + QStringLiteral("2")});
        QCOMPARE(notAdded.count(), 1);
        QCOMPARE(notAdded.first().at(0).toStringList().size(), 2);
        bench.session->addStartupInputs({bench.tmp.path() + QStringLiteral("/missing.tmp")});
        QCOMPARE(unreadableList.count(), 1);
        QVERIFY(unreadableList.first().at(0).toString().contains(QStringLiteral("missing.tmp")));
        QTRY_VERIFY_WITH_TIMEOUT(bench.session->isAddingIdle(), Timeout);
        QCOMPARE(bench.Inputs(), QStringList({"clip.avi"}));
    }

    // With a queue file the list is restored and written; without one the
    // session leaves the window's kept list alone.
    void keptList_restoredAndWritten_onlyWithAQueueFile()
    {
        QTemporaryDir data;
        const QString queueFile = data.path() + QStringLiteral("/kelvane/queue.json");
        {
            SessionBench bench(TestSupport::RealEncoderPath(), queueFile);
            QVERIFY(bench.AddAndProbe({QStringLiteral("clip.avi"), QStringLiteral("clip.mp4")}));
            bench.session->moveDown({0});
            bench.session.reset();
            QVERIFY(QFileInfo::exists(queueFile));
            const QByteArray kept = TestSupport::ReadFile(queueFile);

            // A session without a queue file, even with the same layout,
            // touches nothing of it.
            bench.Open(TestSupport::RealEncoderPath());
            QCOMPARE(bench.Tasks().taskCount(), 0);
            QVERIFY(bench.AddAndProbe({QStringLiteral("clip.mov")}));
            bench.session->clear();
            bench.session.reset();
            QCOMPARE(TestSupport::ReadFile(queueFile), kept);

            bench.Open(TestSupport::RealEncoderPath(), queueFile);
            QCOMPARE(bench.Inputs(), QStringList({"clip.mp4", "clip.avi"}));
            QCOMPARE(bench.session->queueMessage(), QString());
            QVERIFY(bench.session->isAddingIdle());
        }
        // A kept list that cannot be read is set aside and said.
        QVERIFY(TestSupport::WriteFile(queueFile, "not a list"));
        SessionBench bench(TestSupport::RealEncoderPath(), queueFile);
        QCOMPARE(bench.Tasks().taskCount(), 0);
        QVERIFY(!bench.session->queueMessage().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestConversionSession)
#include "tst_conversionsession.moc"
