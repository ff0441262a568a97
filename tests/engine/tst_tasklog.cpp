// The encoder's log of each task: its command line pasted into a shell runs
// the same command, the whole output follows it, and the logs stay within
// their size limits.
#include "BatchTest.h"

#include "engine/ShellCommandLine.h"
#include "engine/TaskLogStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;

namespace {

// Runs line in the shell a terminal runs (Debian's /bin/sh does not read
// $'...' yet); the stand-in program it names writes each argument it got,
// NUL-terminated, to its standard output.
QList<QByteArray> ArgumentsThroughShell(const QString &line)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), line});
    if (!sh.waitForFinished(10000) || sh.exitCode() != 0)
        return {QByteArray("<sh failed: ") + sh.readAllStandardError() + '>'};
    QList<QByteArray> arguments = sh.readAllStandardOutput().split('\0');
    arguments.removeLast();  // after the last terminator
    return arguments;
}

QList<QByteArray> Utf8(const QStringList &texts)
{
    QList<QByteArray> bytes;
    for (const QString &text : texts)
        bytes << text.toUtf8();
    return bytes;
}

QStringList LogFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
}

QByteArray Lines(int from, int to)
{
    QByteArray text;
    for (int i = from; i < to; ++i)
        text += QByteArray("line ") + QByteArray::number(i).rightJustified(4, '0') + '\n';
    return text;
}

} // namespace

class TestTaskLog final : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qunsetenv("KELVANE_FAKE_SCRIPT");
        qunsetenv("KELVANE_FAKE_ARGS_LOG");
    }

    void commandLinePastesIntoAShell_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << QStringList{"-i", "/srv/in.avi", "-b:v", "800k", "out,1.mp4"};
        QTest::newRow("blanks and tabs") << QStringList{"/my videos/a  b\tc.avi"};
        QTest::newRow("quotes") << QStringList{"it's", "say \"hi\"", "'", "''"};
        QTest::newRow("shell characters")
            << QStringList{"$HOME", "`id`", "$(id)", "a;b", "a|b", "a&b", "*.avi", "~", "a\\b", "!x", "#c", "<>", "{a,b}"};
        QTest::newRow("letters beyond ASCII") << QStringList{QStringLiteral("/tmp/clïp vidéo 映画.avi")};
        QTest::newRow("leading dash") << QStringList{"-first clip.avi", "--", "-"};
        QTest::newRow("empty and newline") << QStringList{"", "two\nlines", "end\n"};
        QTest::newRow("control characters and escapes beside them")
            << QStringList{"cr\rhere", "esc\x1b[31m\x7f", "back\\slash\nand 'quote'", "\x01" "ab", "\t"};
    }
    void commandLinePastesIntoAShell()
    {
        QFETCH(QStringList, arguments);
        // The program's own path needs quoting too.
        QTemporaryDir tmp;
        const QString program = tmp.path() + QStringLiteral("/stand in's dir/print args");
        QVERIFY(QDir().mkpath(QFileInfo(program).path()));
        QVERIFY(TestSupport::WriteFile(program, "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done\n"));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner));

        const QString line = shellCommandLine(program, arguments);
        QCOMPARE(ArgumentsThroughShell(line), Utf8(arguments));
        // The log's first line is the whole command.
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), qPrintable(line));
    }

    // The whole encoder output of each task, after its command line; the
    // log's first line run in a shell starts the encoder with the very same
    // arguments.
    void runnerSignalsFillOneLogPerTask()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out dir/");
        QVERIFY(QDir().mkpath(out));
        TaskListModel model;
        const QString first = tmp.path() + QStringLiteral("/-it's clïp.avi");
        AddTask(model, first, QStringLiteral("00:00:04"));
        AddTask(model, tmp.path() + QStringLiteral("/second.avi"), QStringLiteral("00:00:04"));
        TestSupport::UseFakeScript(tmp.path(), {"write banner\\n", "sleep 50", "write frame=1 time=00:00:01.00 \\r",
                                                "sleep 50", "write Error: \"<b>\" bad\\n", "exit 1"});
        BatchRunner runner(TestSupport::FakeEncoderPath());
        TaskLogStore logs(tmp.path() + QStringLiteral("/logs"));
        connect(&runner, &BatchRunner::commandStarted, &logs, &TaskLogStore::beginLog);
        connect(&runner, &BatchRunner::outputRead, &logs, &TaskLogStore::appendOutput);
        connect(&runner, &BatchRunner::jobFinished, &logs, [&logs](quint64 id) { logs.endLog(id); });
        QSignalSpy commands(&runner, &BatchRunner::commandStarted);
        QSignalSpy appended(&logs, &TaskLogStore::logAppended);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, out), Settings());
        QVERIFY(finished.wait(10000));

        QCOMPARE(commands.size(), 2);
        QCOMPARE(LogFiles(logs.folder()).size(), 2);
        for (int row = 0; row < 2; ++row) {
            const quint64 id = model.taskId(row);
            QVERIFY(logs.hasLog(id));
            QVERIFY(!logs.isRunning(id));
            const QByteArray text = TestSupport::ReadFile(logs.logPath(id));
            QCOMPARE(logs.logText(id), text);
            const qsizetype headerEnd = text.indexOf("\n\n");
            QVERIFY(headerEnd > 0);
            QCOMPARE(text.mid(headerEnd + 2), QByteArray("banner\nframe=1 time=00:00:01.00 \rError: \"<b>\" bad\n"));
            // What followed the log live is the same text.
            QByteArray live;
            for (const QList<QVariant> &args : std::as_const(appended)) {
                if (args.at(0).value<quint64>() == id)
                    live += args.at(1).toByteArray();
            }
            QCOMPARE(live, text);

            // Pasted, the line starts the same program with the same arguments.
            const QString argsLog = tmp.path() + QStringLiteral("/args%1.log").arg(row);
            qputenv("KELVANE_FAKE_ARGS_LOG", argsLog.toUtf8());
            qunsetenv("KELVANE_FAKE_SCRIPT");
            QProcess sh;
            sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromUtf8(text.left(headerEnd))});
            QVERIFY(sh.waitForFinished(10000));
            qunsetenv("KELVANE_FAKE_ARGS_LOG");
            const QList<QVariant> command = commands.at(row);
            QCOMPARE(command.at(0).value<quint64>(), id);
            QCOMPARE(command.at(1).toString(), TestSupport::FakeEncoderPath());
            QCOMPARE(QString::fromUtf8(TestSupport::ReadFile(argsLog)),
                     command.at(2).toStringList().join(QLatin1Char('\n')) + QStringLiteral("\n--end--\n"));
        }
        QVERIFY(commands.at(0).at(2).toStringList().contains(first));
    }

    // A log keeps its start and its end; what lies between is counted, not
    // kept. While the run goes on the end is in memory and still shown.
    void longOutputKeepsItsStartAndEnd()
    {
        QTemporaryDir tmp;
        TaskLogStore logs(tmp.path());
        logs.setLimits(1000, 1000000);
        logs.beginLog(7, QStringLiteral("enc"), {QStringLiteral("-i"), QStringLiteral("in")});
        const QByteArray output = Lines(0, 500);  // 5000 bytes
        for (qsizetype at = 0; at < output.size(); at += 333)
            logs.appendOutput(7, output.mid(at, 333));

        const QByteArray running = logs.logText(7);
        QVERIFY(running.startsWith("enc -i in\n\nline 0000\n"));
        QVERIFY(running.endsWith("line 0499\n"));
        QVERIFY(QFileInfo(logs.logPath(7)).size() <= 500);

        logs.endLog(7);
        const QByteArray text = TestSupport::ReadFile(logs.logPath(7));
        QVERIFY2(text.size() <= 1100, QByteArray::number(text.size()).constData());
        QVERIFY(text.startsWith("enc -i in\n\nline 0000\n"));
        QVERIFY(text.endsWith("line 0499\n"));
        // The end starts on a whole line, after a note that counts exactly
        // the bytes left out.
        const qsizetype note = text.indexOf("\n[... ");
        QVERIFY(note > 0);
        const qsizetype tailStart = text.indexOf("...]\n", note) + 5;
        QVERIFY(text.mid(tailStart).startsWith("line "));
        const qint64 leftOut = text.mid(note + 6).split(' ').first().toLongLong();
        QCOMPARE(leftOut, 11 + output.size() - note - (text.size() - tailStart));
    }

    // The newest logs are kept within the total limit, the oldest removed
    // first; a log still being written is never removed, and a new run of a
    // task starts a new file instead of taking over the old one.
    void oldestLogsGoFirstAndRunsNeverMix()
    {
        QTemporaryDir tmp;
        TaskLogStore logs(tmp.path());
        logs.setLimits(1000, 2500);
        QStringList paths;
        for (quint64 id = 1; id <= 5; ++id) {
            logs.beginLog(id, QStringLiteral("enc"), {});
            logs.appendOutput(id, Lines(0, 80));  // 805 bytes with the command
            logs.endLog(id);
            paths << logs.logPath(id);
            QTest::qWait(5);  // distinct modification times
        }
        const QStringList kept = LogFiles(tmp.path());
        QCOMPARE(kept.size(), 3);
        for (quint64 id = 1; id <= 5; ++id) {
            QCOMPARE(QFileInfo::exists(paths.at(id - 1)), id >= 3);
            QCOMPARE(logs.hasLog(id), id >= 3);
        }

        // A running log outlives the limit even when it is the oldest file.
        logs.setLimits(1000, 1);
        logs.beginLog(9, QStringLiteral("enc"), {});
        QCOMPARE(LogFiles(tmp.path()), QStringList{QFileInfo(logs.logPath(9)).fileName()});

        // Task 5 runs again: a new file, the text of the new run alone.
        logs.setLimits(1000, 1000000);
        logs.beginLog(5, QStringLiteral("enc"), {QStringLiteral("again")});
        QVERIFY(logs.logPath(5) != paths.at(4));
        QCOMPARE(logs.logText(5), QByteArray("enc again\n\n"));
    }

    void unwritableFolderKeepsNoLogAndFailsNothing()
    {
        QTemporaryDir tmp;
        const QString blocker = tmp.path() + QStringLiteral("/file");
        QVERIFY(TestSupport::WriteFile(blocker, "not a folder"));
        TaskLogStore logs(blocker + QStringLiteral("/logs"));
        QSignalSpy started(&logs, &TaskLogStore::logStarted);
        logs.beginLog(1, QStringLiteral("enc"), {});
        logs.appendOutput(1, "output");
        logs.endLog(1);
        QVERIFY(!logs.hasLog(1));
        QCOMPARE(logs.logText(1), QByteArray());
        QCOMPARE(started.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTaskLog)
#include "tst_tasklog.moc"
