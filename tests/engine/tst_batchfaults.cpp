// The batch against faults of the machine around it: a full disk, the output
// folder taken away mid-batch, the encoder killed from outside. Each runs
// with the real encoder where the fault can be staged (a small tmpfs, a
// signal), and with the scripted one for what a real one cannot be made to
// do on demand.
#include "BatchTest.h"

#include "TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

using namespace BatchTest;

namespace {

constexpr int Timeout = 30000;

// Makes a clip with the real encoder from its lavfi test source.
bool MakeClip(const QString &path, const QString &source, const QStringList &codec)
{
    QProcess ffmpeg;
    ffmpeg.start(TestSupport::RealEncoderPath(),
                 QStringList{"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i", source} + codec
                     + QStringList{path});
    return ffmpeg.waitForFinished(Timeout) && ffmpeg.exitCode() == 0 && QFileInfo(path).size() > 0;
}

// The encoders this process runs now.
QList<qint64> ChildPids()
{
    QList<qint64> pids;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool isPid = false;
        const qint64 pid = QFileInfo(it.next()).fileName().toLongLong(&isPid);
        if (!isPid)
            continue;
        const auto status = TestSupport::processStatus(pid);
        if (status && status->parent == ::getpid() && status->state != 'Z')
            pids << pid;
    }
    return pids;
}

// Any hidden partial file or folder left in dir.
bool HasPartials(const QString &dir)
{
    for (const QString &entry : Entries(dir)) {
        if (entry.contains(QStringLiteral(".part-")))
            return true;
    }
    return false;
}

// A tmpfs of this size mounted on dir for the test's life, where the
// system lets this process mount one.
struct SmallDisk {
    QString dir;
    bool mounted = false;
    SmallDisk(const QString &where, const QByteArray &size) : dir(where)
    {
        QDir().mkpath(dir);
        mounted = ::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, QByteArray("size=" + size).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(dir).constData(), MNT_DETACH);
    }
};

} // namespace

class TestBatchFaults final : public QObject
{
    Q_OBJECT
    TestSupport::FakeScriptFolder m_scripts;

private slots:
    void init()
    {
        QVERIFY(m_scripts.reset());
        qunsetenv("KELVANE_FAKE_SCRIPT_DIR");
    }

    // The encoder runs out of room: the task fails saying the disk is full
    // (the encoder's last line would only puzzle), leaves no partial file,
    // and the next task goes on. Staged by the scripted encoder, which says
    // what a real one says, and on a real small disk.
    void fullDisk_failsTheTaskWithTheReason_data()
    {
        QTest::addColumn<bool>("realEncoder");
        QTest::newRow("the encoder says the disk is full") << false;
        QTest::newRow("a real full tmpfs") << true;
    }
    void fullDisk_failsTheTaskWithTheReason()
    {
        QFETCH(bool, realEncoder);
        QTemporaryDir tmp;
        const QString big = tmp.filePath(QStringLiteral("big.avi"));
        const QString small = tmp.filePath(QStringLiteral("small.avi"));
        QString encoder = TestSupport::FakeEncoderPath();
        QString arguments;
        std::unique_ptr<SmallDisk> disk;
        QString out = tmp.filePath(QStringLiteral("out/"));
        QDir().mkpath(out);
        if (realEncoder) {
            if (TestSupport::RealEncoderPath().isEmpty())
                QSKIP("no encoder");
            // Noise, which no encoder can make small: some 3 MB.
            QVERIFY(MakeClip(big, "nullsrc=size=320x240:rate=25:duration=2,geq=lum='random(1)*255':cb=128:cr=128",
                             {"-c:v", "mpeg4", "-q:v", "5"}));
            QVERIFY(MakeClip(small, "testsrc=size=64x48:rate=5:duration=0.4", {"-c:v", "mpeg4"}));
            disk = std::make_unique<SmallDisk>(tmp.filePath(QStringLiteral("disk/")), "600k");
            if (!disk->mounted)
                QSKIP("a tmpfs cannot be mounted here (not root, or no permission)");
            out = disk->dir;
            encoder = TestSupport::RealEncoderPath();
            // Much larger than the disk; the small clip fits.
            arguments = QStringLiteral("-c:v mpeg4 -q:v 5 -an");
        } else {
            QVERIFY(TestSupport::WriteFile(big, "x"));
            QVERIFY(TestSupport::WriteFile(small, "x"));
            qputenv("KELVANE_FAKE_SCRIPT_DIR", m_scripts.filePath(QString()).toUtf8());
            QVERIFY(TestSupport::WriteFile(m_scripts.filePath(QStringLiteral("big.avi.script")),
                                           "write frame=  10 time=00:00:00.40 \\r\n"
                                           "output half a file\n"
                                           "write av_interleaved_write_frame(): No space left on device\\n\n"
                                           "write Error writing trailer of out.mp4: No space left on device\\n\n"
                                           "exit 1\n"));
            QVERIFY(TestSupport::WriteFile(m_scripts.filePath(QStringLiteral("small.avi.script")),
                                           "write time=00:00:00.40 \\r\noutput converted\nexit 0\n"));
        }
        TaskListModel model;
        AddTask(model, big, QStringLiteral("00:00:02"));
        AddTask(model, small, QStringLiteral("00:00:00.4"));
        BatchRunner runner(encoder);
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, out, arguments), Settings());
        QVERIFY(finished.wait(Timeout));

        QCOMPARE(Statuses(model), (QStringList{"Failed", "Complete"}));
        QCOMPARE(Detail(model, 0), BatchTexts::DiskFullText(QDir::cleanPath(out)));
        QVERIFY2(Detail(model, 0).startsWith(QStringLiteral("The disk is full")), qPrintable(Detail(model, 0)));
        QCOMPARE(Entries(out), QStringList{"small.mp4"});
    }

    // The output folder is removed while a task converts, or between two:
    // the task converting fails with the reason, the rest wait for the
    // folder (they are not failed one by one), and the user is told once.
    // With the folder back, Start converts them.
    void outputFolderRemoved_haltsTheBatchOnce_data()
    {
        QTest::addColumn<bool>("whileConverting");
        QTest::newRow("while the first task converts") << true;
        QTest::newRow("between two tasks") << false;
    }
    void outputFolderRemoved_haltsTheBatchOnce()
    {
        QFETCH(bool, whileConverting);
        QTemporaryDir tmp;
        const QString out = tmp.filePath(QStringLiteral("out/"));
        QDir().mkpath(out);
        TaskListModel model;
        for (const char *name : {"a.avi", "b.avi", "c.avi"})
            AddTask(model, tmp.filePath(QLatin1String(name)), QStringLiteral("00:00:01"));
        m_scripts.use({"write time=00:00:00.10 \\r", "sleep 400", "output converted", "exit 0"});
        BatchRunner runner(TestSupport::FakeEncoderPath());
        FollowReports(runner, model);
        const quint64 first = model.taskId(0);
        // While converting: once the first task has begun writing. Between two
        // tasks: as the second is about to start.
        bool armed = true;
        QObject::connect(&runner, &BatchRunner::outputRead, &runner, [&](quint64 id) {
            if (armed && whileConverting && id == first)
                armed = !QDir(out).removeRecursively();
        });
        QObject::connect(&runner, &BatchRunner::jobStarted, &runner, [&](quint64 id) {
            if (armed && !whileConverting && id != first)
                armed = !QDir(out).removeRecursively();
        });
        QSignalSpy halted(&runner, &BatchRunner::batchHalted);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        QSignalSpy failedToStart(&runner, &BatchRunner::batchFailedToStart);
        runner.runBatch(Jobs(model, out), Settings());
        QTRY_COMPARE_WITH_TIMEOUT(halted.size(), 1, Timeout);
        QTest::qWait(100);
        QCOMPARE(halted.size(), 1);
        QCOMPARE(halted.first().first().toString(), BatchTexts::OutputFolderGoneHaltText(QDir::cleanPath(out)));
        QCOMPARE(finished.size(), 0);
        QCOMPARE(failedToStart.size(), 0);
        QCOMPARE(runner.state(), BatchState::Idle);
        if (whileConverting) {
            QCOMPARE(Statuses(model), (QStringList{"Failed", "OK", "OK"}));
            QCOMPARE(Detail(model, 0), BatchTexts::OutputFolderGoneText(QDir::cleanPath(out)));
        } else {
            QCOMPARE(Statuses(model), (QStringList{"Complete", "OK", "OK"}));
        }

        // The folder is back: Start converts what waits, and the failed task.
        QDir().mkpath(out);
        m_scripts.use({"write time=00:00:01.00 \\r", "output converted", "exit 0"});
        runner.runBatch(planBatch(model, out, QStringLiteral(".mp4"), QStringList()).jobs, Settings());
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete", "Complete"}));
        QVERIFY(!HasPartials(out));
    }

    // An encoder killed from outside has not written a whole file, whatever
    // it wrote last: the task fails, no output appears and nothing is left.
    void encoderKilledFromOutside_failsTheTask_data()
    {
        QTest::addColumn<bool>("realEncoder");
        QTest::addColumn<int>("signal");
        QTest::newRow("scripted, KILL") << false << int(SIGKILL);
        QTest::newRow("real, KILL") << true << int(SIGKILL);
        QTest::newRow("real, TERM (it ends on its own)") << true << int(SIGTERM);
        QTest::newRow("real, INT") << true << int(SIGINT);
    }
    void encoderKilledFromOutside_failsTheTask()
    {
        QFETCH(bool, realEncoder);
        QFETCH(int, signal);
        QTemporaryDir tmp;
        const QString input = tmp.filePath(QStringLiteral("long.avi"));
        const QString out = tmp.filePath(QStringLiteral("out/"));
        QDir().mkpath(out);
        QString encoder = TestSupport::FakeEncoderPath();
        QString arguments;
        if (realEncoder) {
            if (TestSupport::RealEncoderPath().isEmpty())
                QSKIP("no encoder");
            QVERIFY(MakeClip(input, "testsrc=size=64x48:rate=10:duration=30", {"-c:v", "mpeg4"}));
            encoder = TestSupport::RealEncoderPath();
            // At the pace of playback, so that it is still running when killed.
            arguments = QStringLiteral("-vf realtime -c:v mpeg4 -an");
        } else {
            QVERIFY(TestSupport::WriteFile(input, "x"));
            m_scripts.use({"write time=00:00:01.00 \\r", "output half a file", "sleep 30000", "exit 0"});
        }
        TaskListModel model;
        AddTask(model, input, QStringLiteral("00:00:30"));
        BatchRunner runner(encoder);
        FollowReports(runner, model);
        QSignalSpy progress(&runner, &BatchRunner::progressRead);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, out, arguments), Settings());
        QTRY_VERIFY_WITH_TIMEOUT(progress.size() > 0, Timeout);
        const QList<qint64> encoders = ChildPids();
        QCOMPARE(encoders.size(), 1);
        QCOMPARE(::kill(pid_t(encoders.first()), signal), 0);
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(Statuses(model), QStringList{"Failed"});
        QVERIFY(!Detail(model, 0).isEmpty());
        QCOMPARE(Entries(out), QStringList());
    }

    // Hostile or odd input names reach the real encoder as names, never as
    // switches or shell text, and convert into the output folder.
    void oddInputNames_convert_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("output");
        QTest::newRow("line break") << "two\nlines.avi" << "two\nlines.mp4";
        QTest::newRow("leading dash") << "-y.avi" << "-y.mp4";
        QTest::newRow("shell text") << "$(touch pwned);`touch pwned`.avi" << "$(touch pwned);`touch pwned`.mp4";
        QTest::newRow("250 bytes") << QString(246, QLatin1Char('n')) + ".avi" << QString(246, QLatin1Char('n')) + ".mp4";
    }
    void oddInputNames_convert()
    {
        QFETCH(QString, name);
        QFETCH(QString, output);
        if (TestSupport::Fixture(QStringLiteral("clip.avi")).isEmpty())
            QSKIP("no fixture");
        QTemporaryDir tmp;
        const QString in = tmp.filePath(QStringLiteral("in/"));
        const QString out = tmp.filePath(QStringLiteral("out/"));
        QDir().mkpath(in);
        QDir().mkpath(out);
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.avi")), in + name));
        TaskListModel model;
        AddTask(model, in + name, QStringLiteral("00:00:01"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        const QString before = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        runner.runBatch(Jobs(model, out, QStringLiteral("-c:v mpeg4 -an")), Settings());
        const bool ended = finished.wait(Timeout);
        QDir::setCurrent(before);
        QVERIFY(ended);
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        // A long name may be shortened to fit the folder's limit.
        QCOMPARE(Entries(out).size(), 1);
        QVERIFY2(Entries(out).first().startsWith(output.left(output.size() - 20)), qPrintable(Entries(out).first()));
        QCOMPARE(Entries(in), QStringList{name});
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("pwned"))));
    }

    // An input removed while the batch runs, before its turn: that task
    // fails with the encoder's reason, and the others convert.
    void inputRemovedMidBatch_failsThatTask()
    {
        if (TestSupport::Fixture(QStringLiteral("clip.avi")).isEmpty())
            QSKIP("no fixture");
        QTemporaryDir tmp;
        const QString out = tmp.filePath(QStringLiteral("out/"));
        QDir().mkpath(out);
        TaskListModel model;
        for (const char *name : {"a.avi", "b.avi", "c.avi"}) {
            QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.avi")), tmp.filePath(QLatin1String(name))));
            AddTask(model, tmp.filePath(QLatin1String(name)), QStringLiteral("00:00:01"));
        }
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        const quint64 first = model.taskId(0);
        QObject::connect(&runner, &BatchRunner::jobStarted, &runner, [&](quint64 id) {
            if (id == first)
                QFile::remove(tmp.filePath(QStringLiteral("b.avi")));
        });
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, out, QStringLiteral("-c:v mpeg4 -an")), Settings());
        QVERIFY(finished.wait(Timeout));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Failed", "Complete"}));
        QVERIFY2(Detail(model, 1).contains(QStringLiteral("No such file")), qPrintable(Detail(model, 1)));
        QCOMPARE(Entries(out), (QStringList{"a.mp4", "c.mp4"}));
    }
};

QTEST_GUILESS_MAIN(TestBatchFaults)
#include "tst_batchfaults.moc"
