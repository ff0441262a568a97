// The batch runner with the scripted fake encoder: the cases a real encoder
// cannot stage on demand (chunking, exit codes, crashes, timing of a stop).
#include "BatchTest.h"

#include "TestSupport.h"
#include "engine/CompletionAction.h"
#include "platform/PowerOff.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;
using Progress = QList<QPair<int, int>>;

namespace {

// One fake-encoder script per task row, swapped in as each task starts.
struct Scripts {
    // A reference to the folder: it must outlive both this value and the runner it is attached to,
    // since the jobStarted handler writes scripts into it.
    QTemporaryDir &dir;
    // One list of script lines per task row. Rows past the end reuse the last list, so a single
    // list serves every task.
    QList<QStringList> perTask;

    // Call this before runBatch so the first jobStarted already swaps in a script. The handler
    // captures this and the model by reference, so both must outlive the batch.
    void Attach(BatchRunner &runner, TaskListModel &model)
    {
        FollowReports(runner, model);
        QObject::connect(&runner, &BatchRunner::jobStarted, &runner, [this, &model](quint64 id) {
            // qMin clamps the row to the list: with one list, row 2 uses index 0.
            const QStringList &lines = perTask.at(qMin<qsizetype>(model.rowOfTask(id), perTask.size() - 1));
            TestSupport::UseFakeScript(dir.path(), lines);
        });
    }
};

// The banner ends in the first read, and the time reading ends in a blank with no line end, so
// neither moves a bar. "output converted" gives the result file that content, which later checks
// read back.
const QStringList Converts = {"write banner\\n", "sleep 20", "write time=00:00:01.00 ", "output converted", "exit 0"};

// Turns each progressChanged emission into a (current, total) pair, keeping the order they were
// emitted in.
Progress Emitted(const QSignalSpy &spy)
{
    Progress seen;
    for (const QList<QVariant> &args : spy)
        seen.append({args.at(0).toInt(), args.at(1).toInt()});
    return seen;
}

} // namespace

class TestBatchRunner final : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function, so a log path set by one test cannot make the fake encoder
    // write into another test's log.
    void init()
    {
        qunsetenv("KELVANE_FAKE_SCRIPT");
        qunsetenv("KELVANE_FAKE_ARGS_LOG");
    }

    void readingsFromTheThirdChunkOn()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/in.avi"), QStringLiteral("00:00:04"));
        // The first two writes end their lines in the first two reads and are never taken, though
        // they say 4 s and 3 s.
        Scripts scripts{tmp, {{
            // A pause after each write keeps the writes apart as reads, even on a
            // busy machine.
            "write Duration: 00:00:04, start: 0.000 time=00:00:04.00 \\n", "sleep 300",
            "write time=00:00:03.00 \\n", "sleep 300",
            "write time=00:00:01.00 bitrate=1\\r", "sleep 300",
            "write time=00:00:00.50 bitrate=1\\r", "sleep 300",
            "write time=2 bitrate=1\\r", "sleep 300",
            "write time=00:00:05.00 bitrate=1\\r", "sleep 300",
            "output x", "exit 0"}}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy progress(&runner, &BatchRunner::progressChanged);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        // The clock's estimate follows the runner's total bar.
        qint64 elapsedAtQuarter = -1, remainingAtQuarter = -1;
        // When the total first reaches 25, 30 simulated seconds are added. A quarter done in that
        // time must leave an estimate of three times as much still to go.
        connect(&runner, &BatchRunner::progressChanged, this, [&](int, int total) {
            if (total != 25 || elapsedAtQuarter >= 0)
                return;
            for (int tick = 0; tick < 30; ++tick)
                runner.clock().advanceOneSecond();
            elapsedAtQuarter = runner.clock().elapsedSeconds();
            remainingAtQuarter = runner.clock().remainingSeconds();
        });
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path()), settings);
        QVERIFY(finished.wait(10000));
        // At least 30 rather than exactly 30, since real seconds may have passed as well.
        QVERIFY(elapsedAtQuarter >= 30);
        QCOMPARE(remainingAtQuarter, 3 * elapsedAtQuarter);
        // 4 s of 4: the first two readings never count, 0.5 s goes back and
        // changes nothing, 2 s then raises both bars, 5 s holds at 100 %.
        QCOMPARE(Emitted(progress), (Progress{{0, 0}, {25, 25}, {50, 50}, {100, 100}, {100, 100}}));
        QCOMPARE(Statuses(model), QStringList{"Complete"});
    }

    void failedTask_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("toolTip");  // a line the row's tooltip holds
        // Each row's script runs for the middle task only. The expected tooltip joins the
        // encoder's last line with the reason the task failed.
        QTest::newRow("exit code")
            << QStringList{"write Input #0, avi\\n", "write in.avi: Invalid data found when processing input\\n",
                           "output half", "exit 1"}
            << "in.avi: Invalid data found when processing input\nThe encoder ended with exit code 1.";
        // The tooltip's line no longer has the blank and the \r the encoder wrote after the
        // reading.
        QTest::newRow("crash") << QStringList{"write frame=1 time=00:00:00.04 \\r", "output half", "crash"}
                               << "frame=1 time=00:00:00.04\nThe encoder crashed.";
        // Exit code 0 without an output file still fails the task, since there is nothing to move
        // into place.
        QTest::newRow("success without an output file") << QStringList{"exit 0"} << "could not be moved";
    }
    void failedTask()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, toolTip);
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        // This existing b.mp4 is what the failed middle task's output would have replaced.
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("/b.mp4"), "kept"));
        TaskListModel model;
        for (const char *name : {"/a.avi", "/b.avi", "/c.avi"})
            AddTask(model, tmp.path() + QLatin1String(name), QStringLiteral("00:00:01"));
        Scripts scripts{tmp, {Converts, script, Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy progress(&runner, &BatchRunner::progressChanged);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;  // overwrite: the failed task would have replaced b.mp4
        runner.runBatch(Jobs(model, out), settings);
        QVERIFY(finished.wait(10000));

        // batchFinished carries the number of failed tasks, then the number of tasks: one of
        // three.
        QCOMPARE(finished.first(), (QList<QVariant>{1, 3}));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Failed", "Complete"}));
        QVERIFY2(Detail(model, 1).contains(toolTip), qPrintable(Detail(model, 1)));
        // A completed row keeps an empty detail.
        QCOMPARE(Detail(model, 0), QString());
        QCOMPARE(Entries(out), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("/b.mp4")), QByteArray("kept"));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("/c.mp4")), QByteArray("converted"));
        // Even with a failure in the batch, its last emission puts both bars at 100.
        QCOMPARE(Emitted(progress).last(), (QPair<int, int>{100, 100}));
    }

    void renameRuleKeepsExistingFiles_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("contents");  // clip.mp4, clip_1.mp4, clip_2.mp4 afterwards ("" = none)
        // With renameExisting set, clip.mp4 and clip_1.mp4 are both taken, so the output goes to
        // clip_2.mp4.
        QTest::newRow("not overwrite: counted past both")
            << true << false << QStringList{"old output", "old numbered", "converted"};
        QTest::newRow("overwrite: the target replaced")
            << false << false << QStringList{"converted", "old numbered", ""};
        // A failed encode under overwrite leaves the existing clip.mp4 as it was and writes no
        // numbered file.
        QTest::newRow("overwrite, failed: the target kept")
            << false << true << QStringList{"old output", "old numbered", ""};
    }
    void renameRuleKeepsExistingFiles()
    {
        QFETCH(bool, rename);
        QFETCH(bool, fails);
        QFETCH(QStringList, contents);
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out/");
        QDir().mkpath(out);
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("clip.mp4"), "old output"));
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("clip_1.mp4"), "old numbered"));
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/clip.avi"), QStringLiteral("00:00:01"));
        Scripts scripts{tmp, {fails ? QStringList{"output partial", "exit 1"} : Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        settings.renameExisting = rename;
        runner.runBatch(Jobs(model, out), settings);
        QVERIFY(finished.wait(10000));
        int index = 0;
        for (const char *name : {"clip.mp4", "clip_1.mp4", "clip_2.mp4"})
            QCOMPARE(QString::fromUtf8(TestSupport::ReadFile(out + QLatin1String(name))), contents.at(index++));
        // Whether the task succeeds or fails, no partial file with .part- in its name stays in the
        // output folder.
        QVERIFY(!Entries(out).join(QLatin1Char(' ')).contains(QStringLiteral(".part-")));
    }

    // A killed run leaves its hidden partial file behind; the next batch into
    // that folder removes it, and leaves alone what belongs to a running
    // process or is not ours.
    void stalePartialsRemovedWhenBatchStarts()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out/");
        QDir().mkpath(out);
        // A partial named with this test process's own pid stands for one a running process is
        // still writing.
        const QString own = QStringLiteral(".other.part-%1.mp4").arg(QCoreApplication::applicationPid());
        // By its content, this file was left by a killed run; it is the only file expected to go.
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral(".killed.part-999999999.mp4"), "left by a killed run"));
        QVERIFY(TestSupport::WriteFile(out + own, "being written"));
        // A name holding .part- with no number after it is not the runner's, and stays.
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral(".notes.part-x.txt"), "a user's notes"));
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/clip.avi"), QStringLiteral("00:00:01"));
        Scripts scripts{tmp, {Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, out), settings);
        QVERIFY(finished.wait(10000));
        // Only the killed run's file is gone; the converted output sits beside the two kept files.
        QCOMPARE(Entries(out), (QStringList{".notes.part-x.txt", own, "clip.mp4"}));
        QCOMPARE(TestSupport::ReadFile(out + own), QByteArray("being written"));
    }

    // A folder where no private folder for the encoder's file can be made
    // fails that task with the reason; the batch goes on.
    void outputFolderThatTakesNoPartial_failsThatTaskOnly()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/a.avi"), QStringLiteral("00:00:01"));
        AddTask(model, tmp.path() + QStringLiteral("/b.avi"), QStringLiteral("00:00:01"));
        Scripts scripts{tmp, {Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        QList<BatchJob> jobs = Jobs(model, tmp.path());
        // No folder can be made inside /proc/, so only the first job fails. The second job also
        // runs Converts and still writes b.mp4.
        jobs[0].outputDir = QStringLiteral("/proc/");
        runner.runBatch(jobs, Settings());
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first(), (QList<QVariant>{1, 2}));
        QCOMPARE(Statuses(model), (QStringList{"Failed", "Complete"}));
        // The failure detail names the folder that refused.
        QVERIFY2(Detail(model, 0).contains(QStringLiteral("/proc")), qPrintable(Detail(model, 0)));
        QVERIFY(QFileInfo::exists(tmp.path() + QStringLiteral("/b.mp4")));
    }

    void commandLinePerTask()
    {
        QTemporaryDir tmp;
        const QString log = tmp.path() + QStringLiteral("/args.log");
        // The fake encoder writes its arguments to this file one per line and ends each run with
        // --end--.
        qputenv("KELVANE_FAKE_ARGS_LOG", log.toUtf8());
        const QString dirA = tmp.path() + QStringLiteral("/a"), dirB = tmp.path() + QStringLiteral("/b");
        QDir().mkpath(dirA);
        QDir().mkpath(dirB);
        TaskListModel model;
        // The name begins with a dash and holds a blank, so it shows whether the path reaches the
        // encoder as a single argument.
        const QString first = tmp.path() + QStringLiteral("/-first clip.avi");
        const QString second = tmp.path() + QStringLiteral("/second.avi");
        // The start is 2.5 s and the end 4 s, so the command gets -ss 00:00:02.5 and -t 4 − 2.5 =
        // 1.5.
        AddTask(model, first, QStringLiteral("00:01:23.45"), QStringLiteral("00:00:02.5"), QStringLiteral("00:00:04"));
        AddTask(model, second, QStringLiteral("00:00:10"));
        Scripts scripts{tmp, {Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy started(&runner, &BatchRunner::jobStarted);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        // Each job has its own output folder.
        QList<BatchJob> jobs = Jobs(model, dirA, QStringLiteral(" -c:v mpeg4 -b:v 800k"));
        // dirB carries a trailing slash and dirA none. The partial patterns below expect a single
        // slash in both cases.
        jobs[1].outputDir = dirB + QLatin1Char('/');
        runner.runBatch(jobs, settings);
        QVERIFY(finished.wait(10000));

        const QStringList runs = QString::fromUtf8(TestSupport::ReadFile(log)).split(QStringLiteral("--end--\n"),
                                                                                   Qt::SkipEmptyParts);
        QCOMPARE(runs.size(), 2);
        // The encoder writes into a private folder beside the output, under
        // the output's own name.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        // The partial's path is the output folder, then a hidden .kelvane.part- folder named with
        // this process's pid and six letters or digits, then the output's file name.
        const auto partialIn = [&pid](const QString &dir, const QString &name) {
            return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(dir + "/.kelvane.part-" + pid)
                                      + QStringLiteral("-[A-Za-z0-9]{6}/") + QRegularExpression::escape(name)
                                      + QStringLiteral("$"));
        };
        QStringList firstRun = runs.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // takeLast removes the partial path so the remaining arguments can be compared exactly.
        QVERIFY2(partialIn(dirA, "-first clip.mp4").match(firstRun.takeLast()).hasMatch(), qPrintable(runs.at(0)));
        QCOMPARE(firstRun, (QStringList{"-y", "-ss", "00:00:02.5", "-i", first, "-map", "0:V:0?", "-map", "0:a?",
                                        "-c:v", "mpeg4", "-b:v", "800k", "-t", "1.5"}));
        QStringList secondRun = runs.at(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(partialIn(dirB, "second.mp4").match(secondRun.takeLast()).hasMatch(), qPrintable(runs.at(1)));
        // The second task has no start or end, so neither -ss nor -t appears.
        QCOMPARE(secondRun, (QStringList{"-y", "-i", second, "-map", "0:V:0?", "-map", "0:a?", "-c:v", "mpeg4",
                                         "-b:v", "800k"}));
        QCOMPARE(Entries(dirA), QStringList{"-first clip.mp4"});
        QCOMPARE(Entries(dirB), QStringList{"second.mp4"});
        QCOMPARE(started.size(), 2);
        // jobStarted carries the task ids in row order.
        QCOMPARE(started.at(0).at(0).value<quint64>(), model.taskId(0));
        QCOMPARE(started.at(1).at(0).value<quint64>(), model.taskId(1));
    }

    // Stop while the second of three encoders runs, in the gap between the
    // first and the second task, and after the last task has ended: no
    // completion action follows any of them.
    void stop_data()
    {
        QTest::addColumn<int>("stopAfter");  // -1: while the second encoder runs; else once this row is done
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QStringList>("outputs");
        // The second task's slow script writes its partial and sleeps for 10 s. Stop comes 300 ms
        // after that task starts, so two encoders ran and only a.mp4 reached the folder.
        QTest::newRow("while the encoder runs") << -1 << QStringList{"Complete", "Stop", "OK"} << 2 << QStringList{"a.mp4"};
        // Stopping once row 0 is Complete comes before the second encoder starts. Only one run is
        // logged, yet row 1 is still marked Stop.
        QTest::newRow("between two tasks") << 0 << QStringList{"Complete", "Stop", "OK"} << 1 << QStringList{"a.mp4"};
        // Even when stop comes after every task has ended, the batch ends with batchStopped and
        // not batchFinished, so no completion action runs.
        QTest::newRow("after the last task") << 2 << QStringList{"Complete", "Complete", "Complete"} << 3
                                             << QStringList{"a.mp4", "b.mp4", "c.mp4"};
    }
    void stop()
    {
        QFETCH(int, stopAfter);
        QFETCH(QStringList, statuses);
        QFETCH(int, runs);
        QFETCH(QStringList, outputs);
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        const QString log = tmp.path() + QStringLiteral("/args.log");
        qputenv("KELVANE_FAKE_ARGS_LOG", log.toUtf8());
        TaskListModel model;
        for (const char *name : {"/a.avi", "/b.avi", "/c.avi"})
            AddTask(model, tmp.path() + QLatin1String(name), QStringLiteral("00:00:01"));
        const QStringList slow = {"write banner\\n", "output partial", "sleep 10000", "exit 0"};
        Scripts scripts{tmp, {Converts, stopAfter < 0 ? slow : Converts, Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        if (stopAfter >= 0) {
            // The stop request is made from inside a progressChanged handler, as soon as the
            // watched row reads Complete.
            connect(&runner, &BatchRunner::progressChanged, this, [&] {
                if (Statuses(model).at(stopAfter) == QStringLiteral("Complete"))
                    runner.stop();
            });
        } else {
            connect(&runner, &BatchRunner::jobStarted, this, [&](quint64 id) {
                if (model.rowOfTask(id) == 1)
                    QTimer::singleShot(300, &runner, &BatchRunner::stop);
            });
        }
        QSignalSpy stopped(&runner, &BatchRunner::batchStopped);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        QStringList completion;
        // A local PowerOff whose shutDownComputer only records "power off" in the list instead of
        // acting.
        struct : PowerOff { QStringList *calls; void shutDownComputer() override { *calls << "power off"; } } power;
        power.calls = &completion;
        Settings powerOffAtTheEnd;
        powerOffAtTheEnd.autoTurnOff = true;
        // The power-off completion step runs only from batchFinished, so any entry in completion
        // would mean a stopped batch was reported as finished.
        connect(&runner, &BatchRunner::batchFinished, this, [&](int failed, int count) {
            CompletionHooks hooks;
            hooks.powerOff = &power;
            hooks.closeMainWindow = [&] { completion << "close"; };
            runCompletionStep(powerOffAtTheEnd, failed, count, out, hooks, {});
        });
        Settings settings;
        runner.runBatch(Jobs(model, out), settings);
        QVERIFY(stopped.wait(10000));

        QCOMPARE(Statuses(model), statuses);
        QCOMPARE(runner.state(), BatchState::Idle);
        QVERIFY(!runner.clock().isRunning());
        QCOMPARE(Entries(out), outputs);
        // No encoder process is left running.
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(QString::fromUtf8(TestSupport::ReadFile(log)).count(QStringLiteral("--end--")), runs);
        // The wait gives any late second batchStopped, batchFinished or completion action time to
        // show up before the counts are checked.
        QTest::qWait(100);
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(completion, QStringList());
    }

    void abortWhenTheWindowCloses()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/a.avi"), QStringLiteral("00:00:01"));
        AddTask(model, tmp.path() + QStringLiteral("/b.avi"), QStringLiteral("00:00:01"));
        QVERIFY(TestSupport::WriteFile(tmp.path() + QStringLiteral("/a.mp4"), "kept"));
        Scripts scripts{tmp, {{"output partial", "write banner\\n", "sleep 10000", "exit 0"}}};
        // The runner lives on the heap so it can be deleted after abort, to check that deleting it
        // emits nothing.
        auto *runner = new BatchRunner(TestSupport::FakeEncoderPath());
        scripts.Attach(*runner, model);
        QSignalSpy chunks(runner, &BatchRunner::progressChanged);
        QSignalSpy stopped(runner, &BatchRunner::batchStopped);
        QSignalSpy failed(runner, &BatchRunner::batchFailedToStart);
        QSignalSpy finished(runner, &BatchRunner::batchFinished);
        Settings settings;
        runner->runBatch(Jobs(model, tmp.path()), settings);
        // Waits until the encoder has made its partial, so abort catches the task mid-run.
        QTRY_VERIFY(Entries(tmp.path()).join(QLatin1Char(' ')).contains(QStringLiteral(".part-")));

        QElapsedTimer timer;
        timer.start();
        // abort finishes its work before returning: within 2 s the process is gone, the partial is
        // removed, the existing a.mp4 is untouched and the runner is Idle.
        runner->abort();
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(ChildProcesses(), 0);
        // The running row becomes Stop, and the row never reached stays OK.
        QCOMPARE(Statuses(model), (QStringList{"Stop", "OK"}));
        QVERIFY(!Entries(tmp.path()).join(QLatin1Char(' ')).contains(QStringLiteral(".part-")));
        QCOMPARE(TestSupport::ReadFile(tmp.path() + QStringLiteral("/a.mp4")), QByteArray("kept"));
        QCOMPARE(runner->state(), BatchState::Idle);
        delete runner;  // nothing left to end
        QTest::qWait(100);
        // Neither abort nor deletion emits any of the batch's ending signals.
        QCOMPARE(stopped.size() + failed.size() + finished.size(), 0);
    }

    void destroyedMidBatchLeavesNoEncoder()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/a.avi"), QStringLiteral("00:00:01"));
        Scripts scripts{tmp, {{"output partial", "sleep 10000"}}};
        {
            // Leaving this scope destroys the runner while its encoder is still sleeping.
            BatchRunner runner(TestSupport::FakeEncoderPath());
            scripts.Attach(runner, model);
            Settings settings;
            runner.runBatch(Jobs(model, tmp.path()), settings);
            // Waits until the encoder process exists before the runner goes.
            QTRY_COMPARE(ChildProcesses(), 1);
        }
        // Destroying the runner leaves no child process behind and marks the task Stop.
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(Statuses(model), QStringList{"Stop"});
    }

    void encoderThatCannotStart_data()
    {
        QTest::addColumn<bool>("installed");  // a file that is no program stands there
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("statuses");
        // No task has failed: nothing was tried, and the user is told what to
        // install.
        QTest::newRow("no encoder") << false << "sudo apt-get install ffmpeg" << QStringList{"OK", "OK"};
        QTest::newRow("an encoder the system cannot run")
            << true << "could not be started" << QStringList{"Failed", "OK"};
    }
    void encoderThatCannotStart()
    {
        QFETCH(bool, installed);
        QFETCH(QString, message);
        QFETCH(QStringList, statuses);
        QTemporaryDir tmp;
        const QString encoder = tmp.path() + QStringLiteral("/no-such-encoder");
        // The file is marked executable for its owner but holds no runnable program, so the first
        // task is tried and fails.
        if (installed) {
            QVERIFY(TestSupport::WriteFile(encoder, QByteArray("\x7f" "ELF, but not a program")));
            QVERIFY(QFile::setPermissions(encoder, QFile::permissions(encoder) | QFile::ExeOwner));
        }
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/a.avi"), QStringLiteral("00:00:01"));
        AddTask(model, tmp.path() + QStringLiteral("/b.avi"), QStringLiteral("00:00:01"));
        BatchRunner runner(encoder);
        FollowReports(runner, model);
        QSignalSpy failed(&runner, &BatchRunner::batchFailedToStart);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path()), settings);
        QVERIFY(failed.wait(5000));
        QVERIFY2(failed.first().at(0).toString().contains(message), qPrintable(failed.first().at(0).toString()));
        QCOMPARE(Statuses(model), statuses);
        // Only a task that was tried gets a detail; with no encoder at all, no row has one.
        QCOMPARE(Detail(model, 0).isEmpty(), !installed);
        QCOMPARE(runner.state(), BatchState::Idle);
        QVERIFY(!runner.clock().isRunning());
        QTest::qWait(100);
        // Exactly one batchFailedToStart and no batchFinished, even after the wait.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(finished.size(), 0);
        // No partial file is left behind either.
        QCOMPARE(Entries(tmp.path()).filter(QStringLiteral(".part-")), QStringList());
    }

    // A task the encoder refused is passed by, yet its input is the user's
    // file all the same: under "Overwrite" another task's output is numbered
    // rather than replace it.
    void passedTasksAreNotRunAndTheirInputsNotReplaced()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        const QString log = tmp.path() + QStringLiteral("/args.log");
        qputenv("KELVANE_FAKE_ARGS_LOG", log.toUtf8());
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("/clip.mp4"), "not a video"));
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/clip.avi"), QStringLiteral("00:00:01"));
        // The second task's input is the path the first task's output would take.
        AddTask(model, out + QStringLiteral("/clip.mp4"), QString());
        // Marked Unreadable, this task is passed by: planBatch gives it no job and lists its input
        // among passedInputs.
        model.setStatus(model.taskId(1), TaskStatus::Unreadable, QStringLiteral("Invalid data"));
        const BatchPlan plan = planBatch(model, out, QStringLiteral(".mp4"), QStringList());
        QCOMPARE(plan.jobs.size(), 1);
        QCOMPARE(plan.passedInputs, QStringList{out + QStringLiteral("/clip.mp4")});

        Scripts scripts{tmp, {Converts}};
        BatchRunner runner(TestSupport::FakeEncoderPath());
        scripts.Attach(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        // passedInputs goes to runBatch, so with default Settings the existing clip.mp4 is kept
        // and the result is numbered clip_1.mp4.
        runner.runBatch(plan.jobs, Settings{}, plan.passedInputs);
        QVERIFY(finished.wait(10000));
        // No failures of one task: the passed task is not counted.
        QCOMPARE(finished.first(), (QList<QVariant>{0, 1}));
        // The passed row keeps its Unreadable status and its detail.
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Unreadable"}));
        QCOMPARE(Detail(model, 1), QStringLiteral("Invalid data"));
        // Only one encoder run is logged.
        QCOMPARE(QString::fromUtf8(TestSupport::ReadFile(log)).count(QStringLiteral("--end--")), 1);
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("/clip.mp4")), QByteArray("not a video"));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("/clip_1.mp4")), QByteArray("converted"));
    }

    void startCheck_data()
    {
        QTest::addColumn<bool>("dirExists");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("check");
        QTest::newRow("ready") << true << 2 << int(BatchStartCheck::Ready);
        // A missing folder is reported first, even when there are no tasks as well.
        QTest::newRow("missing folder comes first") << false << 0 << int(BatchStartCheck::OutputDirMissing);
        QTest::newRow("empty list") << true << 0 << int(BatchStartCheck::NoTasks);
    }
    void startCheck()
    {
        QFETCH(bool, dirExists);
        QFETCH(int, tasks);
        QFETCH(int, check);
        QTemporaryDir tmp;
        const QString dir = tmp.path() + (dirExists ? QStringLiteral("/") : QStringLiteral("/gone/"));
        QCOMPARE(int(checkBatchStart(dir, tasks)), check);
        // An empty folder name counts as missing.
        QCOMPARE(checkBatchStart(QString(), 1), BatchStartCheck::OutputDirMissing);
    }
};

QTEST_GUILESS_MAIN(TestBatchRunner)
#include "tst_batchrunner.moc"
