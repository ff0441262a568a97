#include "tasks/InputAdder.h"

#include "engine/ProbeQueue.h"
#include "tasks/InputRules.h"
#include "tasks/TaskListModel.h"

#include "TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int ProbeTimeout = 20000;

QStringList Inputs(const TaskListModel &tasks)
{
    QStringList paths;
    for (int row = 0; row < tasks.taskCount(); ++row)
        paths << tasks.task(row).inputPath;
    return paths;
}

// Files named by names inside dir; returns their full paths in that order.
QStringList MakeFiles(const QString &dir, const QStringList &names)
{
    QDir().mkpath(dir);
    QStringList paths;
    for (const QString &name : names) {
        paths << dir + QLatin1Char('/') + name;
        if (!TestSupport::WriteFile(paths.last(), "x"))
            return {};
    }
    return paths;
}

} // namespace

class TestInputAdder final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The fake encoder answers every probe at once (with nothing, unless a
    // test gives it a script), so only the adding is under test.
    struct Rig
    {
        TaskListModel tasks;
        ProbeQueue probes{TestSupport::FakeEncoderPath(), 2};
        // Slows each new task down, so that a scan takes several slices.
        unsigned long delayMs = 0;
        QMetaObject::Connection slowDown = QObject::connect(&tasks, &TaskListModel::rowsInserted, &tasks,
                                                            [this] { QThread::msleep(delayMs); });
        InputAdder adder{&tasks, &probes};
        QSignalSpy notAdded{&adder, &InputAdder::inputsNotAdded};
        QSignalSpy idle{&adder, &InputAdder::idle};
    };

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        qunsetenv("KELVANE_FAKE_SCRIPT");
    }

    // A folder is placed in name order ignoring case, what is already listed
    // is passed by, and a file added while a scan is still being placed waits
    // behind it.
    void folderScanKeepsOrderAndSkipsDuplicates()
    {
        const QString first = m_dir.filePath(QStringLiteral("scan"));
        QStringList names;
        for (int i = 0; i < 60; ++i)
            names << QStringLiteral("%1clip%2.avi").arg(i % 2 ? "B" : "a").arg(i, 2, 10, QLatin1Char('0'));
        QStringList expected = MakeFiles(first, names);
        QVERIFY(!expected.isEmpty());
        std::sort(expected.begin(), expected.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        const QStringList second = MakeFiles(m_dir.filePath(QStringLiteral("more")), {"z.mov", "notes.txt"});
        const QString loose = MakeFiles(m_dir.filePath(QStringLiteral("loose")), {"loose.wmv"}).value(0);

        // Without the input's path in it, the report is read from the path's
        // length on; the padding keeps the length past that point.
        TestSupport::UseFakeScript(m_dir.path(), {"write " + QString(500, QLatin1Char(' ')) + "Duration: 00:00:03.00, x"});
        Rig rig;
        rig.delayMs = 2;
        QSignalSpy placed(&rig.adder, &InputAdder::tasksPlaced);
        rig.adder.addFile(expected.at(5));
        rig.adder.addDirectory(first);
        QCOMPARE(placed.size(), 1);
        QVERIFY(!rig.adder.isIdle());
        rig.adder.addFile(loose);
        rig.adder.addDirectory(second.first().section(QLatin1Char('/'), 0, -2));
        rig.adder.addFile(expected.at(7));  // listed already, or waiting to be
        QTRY_VERIFY_WITH_TIMEOUT(rig.adder.isIdle(), ProbeTimeout);

        QStringList order = expected;
        order.move(5, 0);
        order << loose << second.first();
        QCOMPARE(Inputs(rig.tasks), order);
        QCOMPARE(rig.notAdded.size(), 0);
        // A new task has no extension of its own: it follows the batch's profile.
        QCOMPARE(rig.tasks.task(0).newExt, QString());
        for (int row = 0; row < rig.tasks.taskCount(); ++row)
            QCOMPARE(rig.tasks.task(row).lengthSec, 3.0);
        QVERIFY(placed.size() > 2);
        QVERIFY(rig.idle.size() >= 1);
        QVERIFY(rig.adder.isIdle());
    }

    // A file added again after its task has run is put back in line with its
    // name, typed extension and range, and the status bar is told; one that
    // still waits is not added twice.
    void readdedFile_putsARunTaskBackInLine_data()
    {
        QTest::addColumn<TaskStatus>("status");
        QTest::addColumn<bool>("putBack");
        QTest::newRow("complete") << TaskStatus::Complete << true;
        QTest::newRow("complete with warnings") << TaskStatus::CompleteWithWarnings << true;
        QTest::newRow("failed") << TaskStatus::Failed << true;
        QTest::newRow("stopped") << TaskStatus::Stopped << true;
        QTest::newRow("waiting") << TaskStatus::Ready << false;
        QTest::newRow("converting") << TaskStatus::Converting << false;
    }
    void readdedFile_putsARunTaskBackInLine()
    {
        QFETCH(TaskStatus, status);
        QFETCH(bool, putBack);
        const QString input = MakeFiles(m_dir.filePath(QStringLiteral("again")), {"a.avi"}).value(0);
        Rig rig;
        QSignalSpy putBackSpy(&rig.adder, &InputAdder::tasksPutBack);
        Task kept = newTask(input);
        kept.lengthSec = 10;
        kept.startSec = 2;
        kept.endSec = 8;
        kept.newName = QStringLiteral("renamed");
        kept.newExt = QStringLiteral(".mkv");
        kept.status = status;
        kept.failureDetail = QStringLiteral("the encoder's last line");
        kept.outputNotes = QStringList{QStringLiteral("a subtitle left out")};
        const quint64 id = rig.tasks.appendTask(kept);

        rig.adder.addInputs({input, input});
        QTRY_VERIFY_WITH_TIMEOUT(rig.adder.isIdle(), ProbeTimeout);

        QCOMPARE(rig.tasks.taskCount(), 1);
        const Task task = rig.tasks.taskById(id);
        QCOMPARE(task.status, putBack ? TaskStatus::Ready : status);
        QCOMPARE(task.failureDetail, putBack ? QString() : kept.failureDetail);
        QCOMPARE(task.outputNotes.isEmpty(), putBack);
        QCOMPARE(task.newName, kept.newName);
        QCOMPARE(task.newExt, kept.newExt);
        QCOMPARE(task.startSec, 2.0);
        QCOMPARE(task.endSec, 8.0);
        // Told once, from the event loop.
        QTRY_COMPARE(putBackSpy.size(), putBack ? 1 : 0);
        QTest::qWait(20);
        QCOMPARE(putBackSpy.size(), putBack ? 1 : 0);
        if (putBack)
            QCOMPARE(putBackSpy.at(0).at(0).toInt(), 1);
        QCOMPARE(rig.notAdded.size(), 0);
    }

    // Each action reports what it could not add in one signal, in the order
    // met; an action without trouble reports nothing. A list file stands for
    // the start-up arguments, and one that cannot be read is named.
    void namesNotAddedOncePerAction()
    {
        const QString dir = m_dir.filePath(QStringLiteral("names"));
        const QStringList files = MakeFiles(dir, {"one.avi", "two.mpg", "skip.txt"});
        QVERIFY(!files.isEmpty());
        const QString missing = dir + QStringLiteral("/gone.avi");
        const QString noFolder = dir + QStringLiteral("/no-folder");

        Rig rig;
        QSignalSpy unreadableList(&rig.adder, &InputAdder::listFileUnreadable);
        rig.adder.addInputs({missing, files.at(0), files.at(2), dir + QStringLiteral("/also-gone.mov")});
        QCOMPARE(rig.notAdded.size(), 1);
        QCOMPARE(rig.notAdded.at(0).at(0).toStringList(),
                 (QStringList{missing + " (it does not exist)", dir + "/also-gone.mov (it does not exist)"}));

        rig.adder.addDirectory(noFolder);
        QCOMPARE(rig.notAdded.size(), 2);
        QCOMPARE(rig.notAdded.at(1).at(0).toStringList(), QStringList{noFolder + " (the folder cannot be read)"});

        rig.adder.addInputs({files.at(1)});
        rig.adder.addDirectory(dir);
        QCOMPARE(rig.notAdded.size(), 2);

        // A list file: its lines are the inputs, the other arguments ignored.
        const QString listFile = m_dir.filePath(QStringLiteral("inputs.TMP"));
        const QString listed = MakeFiles(m_dir.filePath(QStringLiteral("listed")), {"l.vob"}).value(0);
        QVERIFY(TestSupport::WriteFile(listFile, (listed + "\n\n" + missing + "\n").toUtf8()));
        rig.adder.addStartupInputs({listFile, m_dir.filePath(QStringLiteral("listed"))});
        QCOMPARE(rig.notAdded.size(), 3);
        QCOMPARE(rig.notAdded.at(2).at(0).toStringList(), QStringList{missing + " (it does not exist)"});
        QCOMPARE(unreadableList.size(), 0);

        rig.adder.addStartupInputs({m_dir.filePath(QStringLiteral("absent.tmp")), files.at(0)});
        QCOMPARE(unreadableList.size(), 1);
        QCOMPARE(unreadableList.at(0).at(0).toString(), m_dir.filePath(QStringLiteral("absent.tmp")));
        QCOMPARE(rig.notAdded.size(), 3);

        QTRY_VERIFY_WITH_TIMEOUT(rig.adder.isIdle(), ProbeTimeout);
        // The fake encoder reads anything, skip.txt included; only the scan
        // leaves it out.
        QCOMPARE(Inputs(rig.tasks), (QStringList{files.at(0), files.at(2), files.at(1), listed}));
    }

    // Whichever way a file arrives, what the encoder can read becomes a
    // task whatever its extension, and a file it cannot read of a type not
    // in the list is named with why instead of becoming a row. A pipe never
    // reaches the encoder.
    void anyFileTheEncoderReads_isATask()
    {
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        const QString dir = m_dir.filePath(QStringLiteral("any"));
        QVERIFY(QDir().mkpath(dir));
        const QString audio = dir + QStringLiteral("/song.mka");
        const QString odd = dir + QStringLiteral("/clip.video");
        for (const QString &out : {audio, odd}) {
            QProcess make;
            make.start(encoder, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                                 QStringLiteral("-i"), QStringLiteral("sine=duration=0.5"), QStringLiteral("-f"),
                                 QStringLiteral("matroska"), out});
            QVERIFY(make.waitForFinished(30000) && make.exitCode() == 0);
        }
        const QString notes = dir + QStringLiteral("/notes.txt");
        QVERIFY(TestSupport::WriteFile(notes, "shopping list\n"));
        const QString pipe = dir + QStringLiteral("/pipe.avi");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);

        TaskListModel tasks;
        ProbeQueue probes(encoder, 1);
        InputAdder adder(&tasks, &probes);
        QSignalSpy notAdded(&adder, &InputAdder::inputsNotAdded);
        adder.addInputs({audio, notes, pipe});
        adder.addFile(odd);
        QTRY_VERIFY_WITH_TIMEOUT(adder.isIdle(), ProbeTimeout);

        QCOMPARE(Inputs(tasks), (QStringList{audio, odd}));
        QCOMPARE(tasks.task(0).status, TaskStatus::Ready);
        QVERIFY(tasks.task(1).lengthSec > 0);
        QStringList reasons;
        for (const QList<QVariant> &report : std::as_const(notAdded))
            reasons << report.at(0).toStringList();
        QCOMPARE(reasons.size(), 2);
        QCOMPARE(reasons.at(0), pipe + QStringLiteral(" (it is not a regular file)"));
        QVERIFY2(reasons.at(1).startsWith(notes + QStringLiteral(" (the encoder cannot read it: ")), qPrintable(reasons.at(1)));
        // A scan of the same folder takes only the listed type.
        TaskListModel scanned;
        InputAdder scanner(&scanned, &probes);
        scanner.addDirectory(dir);
        QTRY_VERIFY_WITH_TIMEOUT(scanner.isIdle(), ProbeTimeout);
        QCOMPARE(Inputs(scanned), QStringList{audio});
    }

    // A name that is not valid UTF-8 cannot be kept as text: a folder scan
    // names it among what was not added rather than pass it by unseen, and a
    // look-alike beside it (the replacement character in place of the bad
    // byte, a real file of its own) is added as itself only.
    void nameNotInUtf8_isNamedNotSkipped()
    {
        const QString dir = m_dir.filePath(QStringLiteral("bytes"));
        QVERIFY(QDir().mkpath(dir));
        const QByteArray folder = QFile::encodeName(dir) + '/';
        const QByteArray badName = "caf\xe9.avi";
        const QByteArray lookAlike = "caf\xef\xbf\xbd.avi";
        for (const QByteArray &name : {badName, lookAlike, QByteArray("plain.avi"), QByteArray("\xff.txt")}) {
            FILE *file = std::fopen(QByteArray(folder + name).constData(), "w");
            QVERIFY(file);
            std::fclose(file);
        }
        QVERIFY(!isFaithfulName(badName));
        QVERIFY(isFaithfulName(lookAlike));

        Rig rig;
        rig.adder.addDirectory(dir);
        QTRY_VERIFY_WITH_TIMEOUT(rig.adder.isIdle(), ProbeTimeout);
        QCOMPARE(Inputs(rig.tasks), (QStringList{QFile::decodeName(folder + lookAlike), dir + "/plain.avi"}));
        QCOMPARE(rig.notAdded.size(), 1);
        const QStringList reasons = rig.notAdded.at(0).at(0).toStringList();
        QCOMPARE(reasons.size(), 1);
        QVERIFY2(reasons.first().startsWith(QFile::decodeName(folder + badName))
                     && reasons.first().contains(QStringLiteral("not valid UTF-8")),
                 qPrintable(reasons.first()));
    }

    // A probe's answer fills its own task, wherever its row has moved; the
    // answer for a removed task changes nothing.
    void probeResultsFollowTheirTask()
    {
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        const QString small = TestSupport::Fixture(QStringLiteral("clip.avi"));
        const QString large = TestSupport::Fixture(QStringLiteral("clip.vob"));
        const QString longer = TestSupport::Fixture(QStringLiteral("two-seconds.mp4"));
        const QString broken = TestSupport::Fixture(QStringLiteral("not-a-video.mp4"));
        QVERIFY(!small.isEmpty() && !large.isEmpty() && !longer.isEmpty() && !broken.isEmpty());

        TaskListModel tasks;
        ProbeQueue probes(encoder, 1);
        InputAdder adder(&tasks, &probes);
        QSignalSpy probed(&adder, &InputAdder::taskProbed);
        for (const QString &input : {small, large, longer, broken})
            adder.addFile(input);
        const quint64 removedId = tasks.taskId(0);
        tasks.swapTasks(1, 2);
        tasks.removeTasks({0});
        QCOMPARE(Inputs(tasks), (QStringList{longer, large, broken}));
        QTRY_VERIFY_WITH_TIMEOUT(adder.isIdle(), ProbeTimeout);

        QCOMPARE(probed.size(), 4);
        QCOMPARE(probed.at(0).at(0).toULongLong(), removedId);
        QCOMPARE(tasks.taskCount(), 3);
        QVERIFY2(tasks.task(0).lengthSec > 1.5, qPrintable(QString::number(tasks.task(0).lengthSec)));
        QCOMPARE(tasks.task(0).frameSize, QStringLiteral("160x120"));
        QVERIFY2(tasks.task(1).lengthSec < 1.5, qPrintable(QString::number(tasks.task(1).lengthSec)));
        QCOMPARE(tasks.task(1).frameSize, QStringLiteral("192x144"));
        QCOMPARE(tasks.task(1).status, TaskStatus::Ready);
        QCOMPARE(tasks.task(2).status, TaskStatus::Unreadable);
        QVERIFY(!tasks.task(2).failureDetail.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInputAdder)
#include "tst_inputadder.moc"
