// The batch runner with several encoders at once: the order jobs start in,
// what a failure, a Stop or a closing window does to the others, output
// names, and the bars. The scripted fake encoder stages the timing; one case
// runs the real encoder.
#include "BatchTest.h"

#include "TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;

namespace {

// Each input's script is a file named after it, so encoders running side by
// side follow their own.
struct InputScripts {
    QTemporaryDir dir;

    InputScripts() { qputenv("KELVANE_FAKE_SCRIPT_DIR", dir.path().toUtf8()); }
    ~InputScripts() { qunsetenv("KELVANE_FAKE_SCRIPT_DIR"); }

    // Adds a task over dir/name with this script; returns its row.
    int Add(TaskListModel &model, const QString &name, const QStringList &script,
            const QString &length = QStringLiteral("00:00:01"))
    {
        TestSupport::WriteFile(dir.filePath(name + QStringLiteral(".script")), script.join(QLatin1Char('\n')).toUtf8());
        return AddTask(model, dir.filePath(name), length);
    }
    QString Out() const { return dir.filePath(QStringLiteral("out")); }
};

Settings AtOnce(int count)
{
    Settings settings;
    settings.conversionsAtOnce = count;
    return settings;
}

// What happened to the jobs, in order: "start a", "end a".
struct Events {
    QStringList log;
    int running = 0;
    int mostRunning = 0;

    void Follow(BatchRunner &runner, TaskListModel &model)
    {
        FollowReports(runner, model);
        QObject::connect(&runner, &BatchRunner::jobStarted, &runner, [this, &model](quint64 id) {
            log << QStringLiteral("start ") + Name(model, id);
            mostRunning = qMax(mostRunning, ++running);
        });
        QObject::connect(&runner, &BatchRunner::jobFinished, &runner, [this, &model](quint64 id) {
            log << QStringLiteral("end ") + Name(model, id);
            --running;
        });
    }
    static QString Name(const TaskListModel &model, quint64 id)
    {
        return model.taskById(id).newName;
    }
};

bool HasPartial(const QString &dir)
{
    return Entries(dir).join(QLatin1Char(' ')).contains(QStringLiteral(".part-"));
}

int PartialCount(const QString &dir)
{
    return int(Entries(dir).filter(QStringLiteral(".part-")).size());
}

const QStringList Slow = {"output partial", "write banner\\n", "sleep 10000", "exit 0"};

QStringList Converts(const QString &content, int sleepMs)
{
    return {"write banner\\n", QStringLiteral("sleep %1").arg(sleepMs), QStringLiteral("output ") + content, "exit 0"};
}

} // namespace

class TestBatchParallel final : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qunsetenv("KELVANE_FAKE_SCRIPT");
        qunsetenv("KELVANE_FAKE_ARGS_LOG");
    }

    // Two at once take the jobs in list order: the third starts only once one
    // of the first two has ended. Each job's command and output are reported
    // under its own id.
    void twoAtOnceInListOrder()
    {
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        for (const char *name : {"a", "b", "c", "d"})
            scripts.Add(model, QLatin1String(name) + QStringLiteral(".avi"), Converts(QLatin1String(name), 400));
        BatchRunner runner(TestSupport::FakeEncoderPath());
        Events events;
        events.Follow(runner, model);
        QHash<quint64, QStringList> commands;
        QHash<quint64, QByteArray> output;
        connect(&runner, &BatchRunner::commandStarted, this,
                [&](quint64 id, const QString &program, const QStringList &arguments) {
                    QCOMPARE(program, TestSupport::FakeEncoderPath());
                    commands[id] = arguments;
                });
        connect(&runner, &BatchRunner::outputRead, this,
                [&](quint64 id, const QByteArray &chunk) { output[id] += chunk; });
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, scripts.Out()), AtOnce(2));
        QVERIFY(finished.wait(20000));

        QCOMPARE(finished.first(), (QList<QVariant>{0, 4}));
        QCOMPARE(events.log.filter(QStringLiteral("start ")),
                 (QStringList{"start a", "start b", "start c", "start d"}));
        QCOMPARE(events.log.mid(0, 2), (QStringList{"start a", "start b"}));
        QCOMPARE(events.mostRunning, 2);
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete", "Complete", "Complete"}));
        QCOMPARE(Entries(scripts.Out()), (QStringList{"a.mp4", "b.mp4", "c.mp4", "d.mp4"}));
        for (int row = 0; row < 4; ++row) {
            const quint64 id = model.taskId(row);
            const QString name = model.task(row).newName;
            QCOMPARE(TestSupport::ReadFile(scripts.Out() + QStringLiteral("/") + name + QStringLiteral(".mp4")),
                     name.toUtf8());
            QVERIFY(commands.value(id).contains(scripts.dir.filePath(name + QStringLiteral(".avi"))));
            QCOMPARE(output.value(id), QByteArray("banner\n"));
        }
    }

    // A failed or crashed job leaves the one beside it and those after it
    // running.
    void failureDoesNotStopTheOthers()
    {
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        scripts.Add(model, QStringLiteral("a.avi"), {"output half", "write broken input\\n", "exit 1"});
        scripts.Add(model, QStringLiteral("b.avi"), Converts(QStringLiteral("b"), 600));
        scripts.Add(model, QStringLiteral("c.avi"), {"output half", "crash"});
        scripts.Add(model, QStringLiteral("d.avi"), Converts(QStringLiteral("d"), 10));
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, scripts.Out()), AtOnce(2));
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.first(), (QList<QVariant>{2, 4}));
        QCOMPARE(Statuses(model), (QStringList{"Failed", "Complete", "Failed", "Complete"}));
        QVERIFY(Detail(model, 0).contains(QStringLiteral("broken input")));
        QCOMPARE(Entries(scripts.Out()), (QStringList{"b.mp4", "d.mp4"}));
    }

    // Stop ends every running encoder; each of their jobs ends as "Stop" and
    // none leaves a partial file. Closing the window does the same before
    // abort returns.
    void stopAndAbortEndEveryEncoder_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::newRow("stop") << false;
        QTest::newRow("window closes") << true;
    }
    void stopAndAbortEndEveryEncoder()
    {
        QFETCH(bool, abort);
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        for (const char *name : {"a.avi", "b.avi", "c.avi"})
            scripts.Add(model, QLatin1String(name), Slow);
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QSignalSpy stopped(&runner, &BatchRunner::batchStopped);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, scripts.Out()), AtOnce(2));
        QTRY_COMPARE_WITH_TIMEOUT(PartialCount(scripts.Out()), 2, 10000);

        if (abort) {
            runner.abort();
            // Reaped and removed before abort returned.
            QCOMPARE(ChildProcesses(), 0);
            QVERIFY(!HasPartial(scripts.Out()));
        } else {
            runner.stop();
            QVERIFY(stopped.wait(10000));
        }
        QCOMPARE(Statuses(model), (QStringList{"Stop", "Stop", "OK"}));
        QCOMPARE(runner.state(), BatchState::Idle);
        QVERIFY(!runner.clock().isRunning());
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(Entries(scripts.Out()), QStringList());
        QTest::qWait(100);
        QCOMPARE(stopped.size(), abort ? 0 : 1);
        QCOMPARE(finished.size(), 0);
    }

    // The encoder cannot be started: its job fails as with one at a time, and
    // the one started beside it is ended and reaped. With no encoder at all
    // no task has failed.
    void encoderThatCannotStartEndsTheRest_data()
    {
        QTest::addColumn<bool>("installed");  // a file that is no program stands there
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("an encoder the system cannot run") << true << QStringList{"Failed", "Stop", "OK"};
        QTest::newRow("no encoder") << false << QStringList{"OK", "OK", "OK"};
    }
    void encoderThatCannotStartEndsTheRest()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, statuses);
        QTemporaryDir tmp;
        TaskListModel model;
        for (const char *name : {"/a.avi", "/b.avi", "/c.avi"})
            AddTask(model, tmp.path() + QLatin1String(name), QStringLiteral("00:00:01"));
        const QString encoder = tmp.path() + QStringLiteral("/no-such-encoder");
        if (installed) {
            QVERIFY(TestSupport::WriteFile(encoder, QByteArray("\x7f" "ELF, but not a program")));
            QVERIFY(QFile::setPermissions(encoder, QFile::permissions(encoder) | QFile::ExeOwner));
        }
        BatchRunner runner(encoder);
        FollowReports(runner, model);
        QSignalSpy failed(&runner, &BatchRunner::batchFailedToStart);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        QSignalSpy stopped(&runner, &BatchRunner::batchStopped);
        runner.runBatch(Jobs(model, tmp.path()), AtOnce(2));
        QVERIFY(failed.wait(5000));
        QCOMPARE(Statuses(model), statuses);
        QCOMPARE(runner.state(), BatchState::Idle);
        QCOMPARE(ChildProcesses(), 0);
        QTest::qWait(100);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(finished.size() + stopped.size(), 0);
        QCOMPARE(Entries(tmp.path()).filter(QStringLiteral(".part-")), QStringList());
    }

    // Two running jobs named alike: the later one is numbered, whichever ends
    // first, and neither output replaces the other.
    void sameNameWhileRunningIsNumbered_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("overwrite") << false;
        QTest::newRow("not overwrite") << true;
    }
    void sameNameWhileRunningIsNumbered()
    {
        QFETCH(bool, rename);
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        scripts.Add(model, QStringLiteral("a.avi"), Converts(QStringLiteral("from a"), 700));
        scripts.Add(model, QStringLiteral("b.avi"), Converts(QStringLiteral("from b"), 10));
        QList<BatchJob> jobs = Jobs(model, scripts.Out());
        for (BatchJob &job : jobs)
            job.newName = QStringLiteral("clip");
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings = AtOnce(2);
        settings.renameExisting = rename;
        runner.runBatch(jobs, settings);
        QVERIFY(finished.wait(20000));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete"}));
        QCOMPARE(Entries(scripts.Out()), (QStringList{"clip.mp4", "clip_2.mp4"}));
        QCOMPARE(TestSupport::ReadFile(scripts.Out() + QStringLiteral("/clip.mp4")), QByteArray("from a"));
        QCOMPARE(TestSupport::ReadFile(scripts.Out() + QStringLiteral("/clip_2.mp4")), QByteArray("from b"));
    }

    // The current bar and the label follow the job that started first, even
    // when a later one is further on or ends first; the total bar counts
    // every job's seconds, weighted by their length. Each job reports its
    // own position.
    void barsFollowTheFirstStartedAndTheWeightedSum()
    {
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        // a: 4 s, at 1 s from about 0.6 s on, at 2 s from about 2.6 s on.
        scripts.Add(model, QStringLiteral("a.avi"),
                    {"write banner\\n", "sleep 300", "write Input\\n", "sleep 300", "write time=00:00:01.00 \\r",
                     "sleep 2000", "write time=00:00:02.00 \\r", "sleep 300", "output a", "exit 0"},
                    QStringLiteral("00:00:04"));
        // b: 1 s, done at about 1.5 s.
        scripts.Add(model, QStringLiteral("b.avi"),
                    {"write banner\\n", "sleep 300", "write Input\\n", "sleep 300", "write pad\\n", "sleep 900",
                     "write time=00:00:01.00 \\r", "sleep 300", "output b", "exit 0"});
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        const quint64 a = model.taskId(0), b = model.taskId(1);
        QList<quint64> current;
        connect(&runner, &BatchRunner::currentJobChanged, this, [&](quint64 id) { current << id; });
        QHash<quint64, QList<int>> own;
        connect(&runner, &BatchRunner::progressRead, this, [&](quint64 id, int percent) { own[id] << percent; });
        QPair<int, int> whenBEnded{-1, -1};
        connect(&runner, &BatchRunner::jobFinished, this, [&](quint64 id) {
            if (id == b)
                QTimer::singleShot(0, this, [&] { whenBEnded = {runner.currentPercent(), runner.totalPercent()}; });
        });
        QSignalSpy progress(&runner, &BatchRunner::progressChanged);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, scripts.Out()), AtOnce(2));
        QVERIFY(finished.wait(20000));

        QCOMPARE(current, QList<quint64>{a});
        QCOMPARE(own.value(a), (QList<int>{0, 25, 50}));
        QCOMPARE(own.value(b), (QList<int>{0, 100}));
        // b done (1 s) and a at 1 s of 4: 2 s of the batch's 5.
        QCOMPARE(whenBEnded, (QPair<int, int>{25, 40}));
        for (const QList<QVariant> &args : std::as_const(progress)) {
            // b's 100 % never shows on the current bar while a runs.
            if (args.at(1).toInt() < 100)
                QVERIFY2(args.at(0).toInt() <= 50, qPrintable(args.at(0).toString()));
        }
        QCOMPARE(progress.last(), (QList<QVariant>{100, 100}));
    }

    // When the first started job ends, the bar and the label move on to the
    // one that started next.
    void barMovesOnWhenTheFirstEnds()
    {
        InputScripts scripts;
        QDir().mkpath(scripts.Out());
        TaskListModel model;
        scripts.Add(model, QStringLiteral("a.avi"), Converts(QStringLiteral("a"), 10));
        scripts.Add(model, QStringLiteral("b.avi"),
                    {"write banner\\n", "sleep 300", "write Input\\n", "sleep 300", "write time=00:00:00.50 \\r",
                     "sleep 1500", "output b", "exit 0"});
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        QList<quint64> current;
        connect(&runner, &BatchRunner::currentJobChanged, this, [&](quint64 id) { current << id; });
        int currentWhenAEnded = -1;
        connect(&runner, &BatchRunner::progressChanged, this, [&](int currentPercent) {
            if (currentWhenAEnded < 0 && Statuses(model).at(0) == QStringLiteral("Complete"))
                currentWhenAEnded = currentPercent;
        });
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, scripts.Out()), AtOnce(2));
        QVERIFY(finished.wait(20000));
        QCOMPARE(current, (QList<quint64>{model.taskId(0), model.taskId(1)}));
        // b had reached 0.5 s of 1, or not started writing yet.
        QVERIFY2(currentWhenAEnded == 50 || currentWhenAEnded == 0, qPrintable(QString::number(currentWhenAEnded)));
    }

    // Two real encoders at once on tiny clips: every output is whole.
    void realEncoderTwoAtOnce()
    {
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty() || TestSupport::Fixture(QStringLiteral("two-seconds.mp4")).isEmpty())
            QSKIP("no encoder or no fixtures on this machine");
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("two-seconds.mp4")), QStringLiteral("00:00:02.00"));
        AddTask(model, TestSupport::Fixture(QStringLiteral("clip.avi")), QStringLiteral("00:00:01.00"));
        AddTask(model, TestSupport::Fixture(QStringLiteral("my clïp.avi")), QStringLiteral("00:00:01.00"));
        BatchRunner runner(encoder);
        Events events;
        events.Follow(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, tmp.path(), QStringLiteral(" -c:v mpeg4 -c:a aac")), AtOnce(2));
        QVERIFY(finished.wait(120000));
        QCOMPARE(finished.first(), (QList<QVariant>{0, 3}));
        QCOMPARE(events.log.mid(0, 2), (QStringList{"start two-seconds", "start clip"}));
        QCOMPARE(Entries(tmp.path()), (QStringList{"clip.mp4", "my clïp.mp4", "two-seconds.mp4"}));
        const QList<QPair<QString, double>> lengths{{"two-seconds.mp4", 2.0}, {"clip.mp4", 1.0}, {"my clïp.mp4", 1.0}};
        for (const auto &[name, seconds] : lengths) {
            QProcess probe;
            probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration:stream=codec_name",
                                                    "-of", "default=noprint_wrappers=1", tmp.filePath(name)});
            QVERIFY(probe.waitForFinished(30000));
            QCOMPARE(probe.exitCode(), 0);
            const QString text = QString::fromUtf8(probe.readAllStandardOutput());
            QVERIFY2(text.contains(QStringLiteral("codec_name=mpeg4")), qPrintable(text));
            const double probed = text.section(QStringLiteral("duration="), 1).section(QLatin1Char('\n'), 0, 0).toDouble();
            QVERIFY2(qAbs(probed - seconds) < 0.2, qPrintable(name + QLatin1Char(' ') + text));
        }
    }
};

QTEST_GUILESS_MAIN(TestBatchParallel)
#include "tst_batchparallel.moc"
