// Two portable copies of the real program running at once, each with its own
// preferences: each keeps its own task list beside itself, and neither reads
// nor writes the other's, nor a list in the user's data folder.
#include "tasks/TaskQueueFile.h"

#include "ProbedTask.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int Timeout = 20000;

// A copy of the program in a folder of its own, with a Profiles folder
// beside it, which makes it portable.
struct PortableCopy
{
    QTemporaryDir dir;
    QProcess process;

    PortableCopy()
    {
        QDir().mkpath(path(QStringLiteral("Profiles")));
        const QString built = QStringLiteral(KELVANE_BUILD_DIR "/kelvane");
        // A hard link is cheap and runs as the file it names: the program
        // sees this folder as its own.
        if (!QFile::exists(program()) && ::link(QFile::encodeName(built).constData(),
                                                 QFile::encodeName(program()).constData()) != 0)
            QFile::copy(built, program());
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString program() const { return path(QStringLiteral("kelvane")); }
    QString queueFile() const { return path(QStringLiteral("queue.json")); }
    QStringList keptInputs() const
    {
        QStringList inputs;
        for (const Task &task : TaskQueueFile(queueFile()).read().tasks)
            inputs << task.inputPath;
        return inputs;
    }
};

} // namespace

class TestPortableCopies final : public QObject
{
    Q_OBJECT
private slots:
    void twoCopies_keepTheirOwnLists()
    {
        QTemporaryDir shared;
        const QString inputs = shared.filePath(QStringLiteral("in/"));
        QDir().mkpath(inputs);
        for (const char *name : {"kept.avi", "first.avi", "second.avi"})
            QVERIFY(TestSupport::WriteFile(inputs + QLatin1String(name), "x"));
        QDir().mkpath(shared.filePath(QStringLiteral("run")));
        QFile::setPermissions(shared.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        PortableCopy first, second;
        QVERIFY(QFileInfo(first.program()).isExecutable());
        QVERIFY(QFileInfo(second.program()).isExecutable());
        QCOMPARE(TaskQueueFile(first.queueFile())
                     .write({TestSupport::probedTask(inputs + QStringLiteral("kept.avi"), TaskStatus::Complete)})
                     .reason(),
                 QString());

        // One user: the same data, cache and runtime folders for both.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), shared.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), shared.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KELVANE_TEST_HOOK"), QStringLiteral("tasks"));
        for (PortableCopy *copy : {&first, &second}) {
            copy->process.setProcessEnvironment(env);
            copy->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        }
        first.process.start(first.program(), {inputs + QStringLiteral("first.avi")});
        second.process.start(second.program(), {inputs + QStringLiteral("second.avi")});
        QVERIFY(first.process.waitForStarted());
        QVERIFY(second.process.waitForStarted());

        // Each has written its start-up input into its own list.
        QTRY_VERIFY_WITH_TIMEOUT(first.keptInputs().contains(inputs + QStringLiteral("first.avi")), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(second.keptInputs().contains(inputs + QStringLiteral("second.avi")), Timeout);
        for (PortableCopy *copy : {&first, &second}) {
            ::kill(pid_t(copy->process.processId()), SIGTERM);
            QVERIFY(copy->process.waitForFinished(Timeout));
        }

        const QByteArray shownByFirst = first.process.readAllStandardOutput();
        const QByteArray shownBySecond = second.process.readAllStandardOutput();
        QCOMPARE(shownByFirst, ("task: " + inputs + "kept.avi\ntask: " + inputs + "first.avi\n").toUtf8());
        QCOMPARE(shownBySecond, ("task: " + inputs + "second.avi\n").toUtf8());
        QCOMPARE(first.keptInputs(), (QStringList{inputs + "kept.avi", inputs + "first.avi"}));
        QCOMPARE(second.keptInputs(), QStringList{inputs + "second.avi"});
        QVERIFY(!QFile::exists(shared.filePath(QStringLiteral("data/kelvane/queue.json"))));
    }
};

QTEST_GUILESS_MAIN(TestPortableCopies)
#include "tst_portablecopies.moc"
