#include "engine/EncoderArguments.h"
#include "engine/EncoderRunner.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

bool ProcessExists(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

qint64 PidIn(const QByteArray &output)
{
    const qsizetype at = output.indexOf("pid=");
    if (at < 0)
        return 0;
    const qsizetype end = output.indexOf('\n', at);
    return end < 0 ? 0 : output.mid(at + 4, end - at - 4).toLongLong();
}

// Runs in a child of the test: starts an encoder that prints its pid and then
// sleeps, and either quits the application or crashes while it runs. The
// runner outlives the event loop, as a window living until the end would: the
// encoder must be gone before anything destroys it. Deleting it only after
// that check keeps the helper free of leaks for the leak checker.
int RunHelper(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = qgetenv("KELVANE_RUNNER_HELPER");
    auto *runner = new EncoderRunner;
    qint64 pid = 0;
    QObject::connect(runner, &EncoderRunner::chunkRead, &app, [&](const QByteArray &chunk) {
        pid = PidIn(chunk);
        if (!pid)
            return;
        std::printf("%lld\n", pid);
        std::fflush(stdout);
        if (mode == "crash")
            std::abort();
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    });
    runner->start(TestSupport::FakeEncoderPath(), {});
    app.exec();
    std::printf("%s\n", ProcessExists(pid) ? "still there" : "gone");
    std::fflush(stdout);
    delete runner;
    return 0;
}

struct Run
{
    QByteArray output;
    QList<QByteArray> chunks;
    QStringList order;
    int exitCode = -1;
    bool crashed = false;
};

// Records what a runner reports, in order.
void Record(EncoderRunner &runner, Run &run)
{
    QObject::connect(&runner, &EncoderRunner::chunkRead, &runner, [&run](const QByteArray &chunk) {
        run.chunks.append(chunk);
        run.output += chunk;
        if (run.order.isEmpty() || run.order.last() != QLatin1String("chunk"))
            run.order.append(QStringLiteral("chunk"));
    });
    QObject::connect(&runner, &EncoderRunner::outputEnded, &runner,
                     [&run] { run.order.append(QStringLiteral("ended")); });
    QObject::connect(&runner, &EncoderRunner::finished, &runner, [&run](int code, bool crashed) {
        run.order.append(QStringLiteral("finished"));
        run.exitCode = code;
        run.crashed = crashed;
    });
    QObject::connect(&runner, &EncoderRunner::failedToStart, &runner,
                     [&run] { run.order.append(QStringLiteral("failed")); });
}

} // namespace

class TestEncoderRunner final : public QObject
{
    Q_OBJECT

    TestSupport::FakeScriptFolder m_scripts;

private slots:
    void init() { QVERIFY(m_scripts.reset()); }

    // Paths reach the encoder as single arguments, whatever they hold; a
    // quote in a file name cannot smuggle a switch onto the command line.
    void pathsStayOneArgument_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("inputArg");
        QTest::addColumn<QString>("outputArg");
        QTest::newRow("blanks") << "/v/my clip.avi" << "/o/my clip.mp4" << "/v/my clip.avi" << "/o/my clip.mp4";
        QTest::newRow("non-ASCII") << "/v/clïp ünï.avi" << "/o/ça.mp4" << "/v/clïp ünï.avi" << "/o/ça.mp4";
        QTest::newRow("quote injecting a switch")
            << "/v/a\" -f null -y \"/tmp/x.avi" << "/o/b\" -map 0 \".mp4"
            << "/v/a\" -f null -y \"/tmp/x.avi" << "/o/b\" -map 0 \".mp4";
        QTest::newRow("leading dash") << "-i.avi" << "-y.mp4" << "./-i.avi" << "./-y.mp4";
        QTest::newRow("a lone dash is not standard input") << "-" << "-" << "./-" << "./-";
    }
    void pathsStayOneArgument()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, inputArg);
        QFETCH(QString, outputArg);
        const QString log = m_scripts.filePath(QStringLiteral("args.log"));
        QFile::remove(log);
        qputenv("KELVANE_FAKE_ARGS_LOG", log.toUtf8());

        EncoderRunner runner;
        QSignalSpy finished(&runner, &EncoderRunner::finished);
        runner.start(TestSupport::FakeEncoderPath(),
                     convertArgumentList(input, QStringLiteral("00:00:01"), {"-vcodec", "mpeg4", "-s", "320x240"}, output));
        QVERIFY(finished.wait(10000));

        const QStringList logged = QString::fromUtf8(TestSupport::ReadFile(log)).split(QLatin1Char('\n'));
        const QStringList expected{"-y", "-ss", "00:00:01", "-i", inputArg, "-vcodec", "mpeg4", "-s", "320x240",
                                   outputArg, "--end--", ""};
        QCOMPARE(logged, expected);
    }

    // Each chunk is the bytes of one read, at most 4095 of them; together
    // they are exactly what the encoder wrote; the output ends before the
    // process is reported finished.
    void chunksCarryExactlyTheOutput()
    {
        const QString big(10000, QLatin1Char('a'));
        m_scripts.use({"write first\\n", "sleep 50", "write second ", "sleep 50", "write " + big, "sleep 50",
                       "write last\\r\\n", "exit 1"});
        EncoderRunner runner;
        Run run;
        Record(runner, run);
        QSignalSpy finished(&runner, &EncoderRunner::finished);
        runner.start(TestSupport::FakeEncoderPath(), {});
        QVERIFY(runner.isRunning());
        QVERIFY(finished.wait(10000));
        QVERIFY(!runner.isRunning());

        QCOMPARE(run.output, "first\nsecond " + big.toLatin1() + "last\r\n");
        QVERIFY(run.chunks.size() >= 3);  // the big write alone needs three
        for (const QByteArray &chunk : std::as_const(run.chunks))
            QVERIFY2(!chunk.isEmpty() && chunk.size() <= 4095, QByteArray::number(chunk.size()));
        QCOMPARE(run.order, QStringList({"chunk", "ended", "finished"}));
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.crashed, false);
    }

    void exitReported_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("crashed");
        QTest::newRow("success") << QStringList({"write ok"}) << 0 << false;
        QTest::newRow("failure code") << QStringList({"write bad", "exit 3"}) << 3 << false;
        QTest::newRow("crash") << QStringList({"write boom", "crash"}) << 0 << true;
        QTest::newRow("no output at all") << QStringList({"exit 0"}) << 0 << false;
    }
    void exitReported()
    {
        QFETCH(QStringList, script);
        QFETCH(int, exitCode);
        QFETCH(bool, crashed);
        m_scripts.use(script);
        EncoderRunner runner;
        Run run;
        Record(runner, run);
        QSignalSpy finished(&runner, &EncoderRunner::finished);
        runner.start(TestSupport::FakeEncoderPath(), {});
        QVERIFY(finished.wait(10000));
        QCOMPARE(run.order.mid(run.order.size() - 2), QStringList({"ended", "finished"}));
        if (!crashed)
            QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.crashed, crashed);
    }

    // A missing encoder is reported once, from the event loop, and nothing else follows.
    void missingEncoderFailsToStart()
    {
        EncoderRunner runner;
        Run run;
        Record(runner, run);
        QSignalSpy failed(&runner, &EncoderRunner::failedToStart);
        runner.start(m_scripts.filePath(QStringLiteral("no-such-encoder")), {});
        QCOMPARE(failed.size(), 0);
        QVERIFY(failed.wait(10000));
        QVERIFY(!failed.first().first().toString().isEmpty());
        QVERIFY(!runner.isRunning());
        QTest::qWait(100);
        QCOMPARE(run.order, QStringList({"failed"}));
    }

    // Stop: the encoder is killed at once, its output ends, it is reaped
    // (no zombie left), and it read nothing from the keyboard meanwhile.
    void terminateKillsAndReaps()
    {
        m_scripts.use({"pid", "sleep 30000", "write never"});
        EncoderRunner runner;
        Run run;
        Record(runner, run);
        QSignalSpy finished(&runner, &EncoderRunner::finished);
        runner.start(TestSupport::FakeEncoderPath(), {});
        QTRY_VERIFY_WITH_TIMEOUT(PidIn(run.output) != 0, 10000);
        const qint64 pid = PidIn(run.output);
        QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/0").arg(pid)), QStringLiteral("/dev/null"));

        runner.terminateEncoder();
        QVERIFY(finished.wait(5000));
        QCOMPARE(run.order.mid(run.order.size() - 2), QStringList({"ended", "finished"}));
        QVERIFY(run.crashed);
        QVERIFY(!run.output.contains("never"));
        QVERIFY(!ProcessExists(pid));
    }

    void destroyedRunnerLeavesNoEncoder()
    {
        m_scripts.use({"pid", "sleep 30000"});
        auto runner = std::make_unique<EncoderRunner>();
        QByteArray output;
        connect(runner.get(), &EncoderRunner::chunkRead, this, [&output](const QByteArray &c) { output += c; });
        runner->start(TestSupport::FakeEncoderPath(), {});
        QTRY_VERIFY_WITH_TIMEOUT(PidIn(output) != 0, 10000);
        const qint64 pid = PidIn(output);
        runner.reset();
        QVERIFY(!ProcessExists(pid));
    }

    // A finished slot may start the next run on the same runner, as a
    // batch does from task to task.
    void restartFromFinishedSlot()
    {
        m_scripts.use({"write once"});
        EncoderRunner runner;
        int runs = 0;
        QByteArray output;
        connect(&runner, &EncoderRunner::chunkRead, this, [&output](const QByteArray &c) { output += c; });
        connect(&runner, &EncoderRunner::finished, this, [&] {
            if (++runs < 3)
                runner.start(TestSupport::FakeEncoderPath(), {});
        });
        runner.start(TestSupport::FakeEncoderPath(), {});
        QTRY_COMPARE_WITH_TIMEOUT(runs, 3, 10000);
        QCOMPARE(output, QByteArray("onceonceonce"));
        QVERIFY(!runner.isRunning());
    }

    // Starting again while a run is in progress ends the old encoder; only
    // the new run reports.
    void startWhileRunningReplacesTheRun()
    {
        m_scripts.use({"pid", "sleep 30000"});
        EncoderRunner runner;
        Run run;
        Record(runner, run);
        runner.start(TestSupport::FakeEncoderPath(), {});
        QTRY_VERIFY_WITH_TIMEOUT(PidIn(run.output) != 0, 10000);
        const qint64 oldPid = PidIn(run.output);

        m_scripts.use({"write second"});
        run = Run();
        QSignalSpy finished(&runner, &EncoderRunner::finished);
        runner.start(TestSupport::FakeEncoderPath(), {});
        QVERIFY(!ProcessExists(oldPid));
        QVERIFY(finished.wait(10000));
        QCOMPARE(run.output, QByteArray("second"));
        QCOMPARE(run.order, QStringList({"chunk", "ended", "finished"}));
    }

    // Quitting the program ends an encoder even when its runner is never
    // destroyed; a program that crashes takes its encoder with it.
    void programEndLeavesNoEncoder_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("quit") << QByteArray("quit");
        QTest::newRow("crash") << QByteArray("crash");
    }
    void programEndLeavesNoEncoder()
    {
        QFETCH(QByteArray, mode);
        m_scripts.use({"pid", "sleep 30000"});
        QProcess helper;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KELVANE_RUNNER_HELPER"), QString::fromLatin1(mode));
        helper.setProcessEnvironment(env);
        helper.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(helper.waitForFinished(20000));
        const QList<QByteArray> lines = helper.readAllStandardOutput().split('\n');
        const qint64 pid = lines.value(0).toLongLong();
        QVERIFY2(pid > 0, lines.value(0).constData());
        if (mode == "quit")
            QCOMPARE(lines.value(1), QByteArray("gone"));
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::isProcessRunning(pid), 5000);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("KELVANE_RUNNER_HELPER"))
        return RunHelper(argc, argv);
    QCoreApplication app(argc, argv);
    TestEncoderRunner test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encoderrunner.moc"
