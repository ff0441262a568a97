// The kept task list through the real program: a batch started with F5 is
// killed (SIGKILL) in the middle of its second task, and the program started
// again finds every task as it was, the one that was converting stopped, the
// command line's input after them. The program runs from a copy in a
// temporary folder with the scripted encoder beside it, and HOME and
// XDG_DATA_HOME point into that folder, so nothing of the user's is touched.
// The hidden partial file of the task killed while converting is gone once
// the program has started again.
// F5 is typed with xdotool, which is why this needs a real X display.
#include "tasks/TaskQueueFile.h"

#include "ProbedTask.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Timeout = 30000;

QString Run(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestRestart final : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_app, m_inputs, m_queueFile;
    QProcessEnvironment m_env;

    bool Prepare()
    {
        const QString root = m_dir.path();
        m_app = root + QStringLiteral("/app/");
        m_inputs = root + QStringLiteral("/in/");
        for (const QString &dir : QStringList{m_app + QStringLiteral("Profiles"), m_inputs, root + QStringLiteral("/out"),
                                   root + QStringLiteral("/home/share/kelvane")})
            QDir().mkpath(dir);
        // The program takes its folder from where it runs, and finds the
        // encoder and its profiles there.
        if (!QFile::copy(QStringLiteral(KELVANE_BUILD_DIR "/kelvane"), m_app + QStringLiteral("kelvane"))
            || !QFile::link(TestSupport::FakeEncoderPath(), m_app + QStringLiteral("wmaspi.dll")))
            return false;
        TestSupport::WriteFile(m_app + QStringLiteral("Profiles/MP4.kvp"), "[Main]\r\nType=mp4\r\nPara=0\r\n");
        TestSupport::WriteFile(m_app + QStringLiteral("Preferences.ini"),
                               QStringLiteral("[Main]\r\nOutput Path=%1/out/\r\nProfile=0\r\nAuto Open Dir=0\r\n")
                                   .arg(root)
                                   .toUtf8());
        for (const char *name : {"a.avi", "b.avi", "c.avi", "d.avi"})
            TestSupport::WriteFile(m_inputs + QLatin1String(name), "x");
        const QString script = TestSupport::WriteFakeScript(
            root, {"write time=00:00:01.00 ", "sleep 1500", "output converted", "exit 0"});
        // A portable copy keeps its list beside itself.
        m_queueFile = m_app + QStringLiteral("queue.json");

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/share"));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/config"));
        m_env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/home/cache"));
        m_env.insert(QStringLiteral("KELVANE_FAKE_SCRIPT"), script);
        m_env.remove(QStringLiteral("KELVANE_FAKE_ARGS_LOG"));
        return true;
    }

    void Start(QProcess &program, const QStringList &args)
    {
        program.setProcessEnvironment(m_env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(m_app + QStringLiteral("kelvane"), args);
    }

    QList<Task> Kept() const { return TaskQueueFile(m_queueFile).read().tasks; }

    Task Input(const QString &name, TaskStatus status) const
    {
        return TestSupport::probedTask(m_inputs + name, status);
    }

private slots:
    void killedMidBatch_everyTaskComesBack()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        QVERIFY(Prepare());
        Task first = Input(QStringLiteral("a.avi"), TaskStatus::Ready);
        first.newName = QStringLiteral("first renamed");
        first.startSec = 0.5;
        first.endSec = 1.5;
        Task second = Input(QStringLiteral("b.avi"), TaskStatus::Ready);
        second.newName = QStringLiteral("second");
        second.newExt = QStringLiteral(".mkv");
        second.endSec = 1.25;
        const Task third = [&] {
            Task t = Input(QStringLiteral("c.avi"), TaskStatus::Failed);
            t.failureDetail = QStringLiteral("it broke");
            return t;
        }();
        QCOMPARE(TaskQueueFile(m_queueFile).write({first, second, third}).reason(), QString());

        QProcess program;
        Start(program, {});
        QVERIFY(program.waitForStarted());
        QString window;
        QVERIFY(QTest::qWaitFor(
            [&] {
                window = Run({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(program.processId()), QStringLiteral("--name"),
                              QStringLiteral("^Kelvane V")})
                             .section(QLatin1Char('\n'), 0, 0);
                return !window.isEmpty();
            },
            Timeout));
        // F5 is Start; pressed until the batch is seen running (the first
        // press may come before the window has the keyboard).
        QElapsedTimer clock;
        clock.start();
        while (Kept().value(0).status == TaskStatus::Ready && clock.elapsed() < Timeout) {
            Run({QStringLiteral("windowfocus"), window});
            Run({QStringLiteral("key"), QStringLiteral("F5")});
            QTest::qWait(300);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Kept().value(1).status == TaskStatus::Converting, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!Kept().value(1).partialPath.isEmpty(), Timeout);
        program.kill();
        QVERIFY(program.waitForFinished());
        const QList<Task> atTheKill = Kept();
        QCOMPARE(atTheKill.value(0).status, TaskStatus::Complete);
        // The killed run's partial file is still there...
        const QString partial = atTheKill.value(1).partialPath;
        QVERIFY2(partial.startsWith(m_dir.path() + QStringLiteral("/out/.kelvane.part-")), qPrintable(partial));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(QFileInfo(partial).path()), Timeout);

        QProcess again;
        Start(again, {m_inputs + QStringLiteral("d.avi")});
        QVERIFY(again.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(Kept().size(), 4, Timeout);
        const QList<Task> back = Kept();
        Task expectFirst = first;
        expectFirst.status = TaskStatus::Complete;
        Task expectSecond = second;
        expectSecond.status = TaskStatus::Stopped;
        QCOMPARE(back.mid(0, 3), (QList<Task>{expectFirst, expectSecond, third}));
        QCOMPARE(back.at(3).inputPath, m_inputs + QStringLiteral("d.avi"));
        // ...and the next start has removed it, before any batch.
        QVERIFY(!QFileInfo::exists(QFileInfo(partial).path()));

        // A clean end (SIGTERM) keeps the list as it is.
        again.terminate();
        QVERIFY(again.waitForFinished(Timeout));
        QCOMPARE(Kept().mid(0, 3), (QList<Task>{expectFirst, expectSecond, third}));
    }
};

QTEST_GUILESS_MAIN(TestRestart)
#include "tst_x11_restart.moc"
