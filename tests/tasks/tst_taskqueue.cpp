// The kept task list: the file (round trip, what cannot be read is set aside
// and never overwritten, writes that leave no half file) and the keeper that
// restores it and writes every change of the list. Every file lives in a
// temporary folder; the user's own data folder is never touched.
#include "tasks/QueueKeeper.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskQueueFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Task Kept(const QString &input, TaskStatus status)
{
    Task task = newTask(input, QStringLiteral(".mkv"));
    task.status = status;
    task.lengthSec = 83.45;
    task.frameSize = QStringLiteral("320x240");
    task.startSec = 10.5;
    task.endSec = 50.25;
    return task;
}

QList<Task> ListOf(const TaskListModel &model)
{
    QList<Task> tasks;
    for (int row = 0; row < model.taskCount(); ++row) {
        Task task = model.task(row);
        task.id = 0;
        tasks << task;
    }
    return tasks;
}

QStringList Entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestTaskQueue final : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_inputs;  // inputs that exist
    QString m_path;    // the queue file of the current test

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_inputs = m_dir.path() + QStringLiteral("/inputs/");
        QDir().mkpath(m_inputs);
        for (const char *name : {"a.avi", "b.mp4", "c d ï.mov"})
            QVERIFY(TestSupport::WriteFile(m_inputs + QString::fromUtf8(name), "x"));
    }
    void init()
    {
        static int n = 0;
        m_path = m_dir.path() + QStringLiteral("/data%1/kelvane/queue.json").arg(++n);
    }

    void defaultPath_isInTheUsersDataFolder()
    {
        QCOMPARE(TaskQueueFile::defaultPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/kelvane/queue.json"));
    }

    void everyField_survivesAWriteAndARead()
    {
        QList<Task> tasks;
        Task unprobed = newTask(QStringLiteral("/v/name \"with\" quotes.avi"), QString());
        tasks << unprobed;
        Task overridden = Kept(QStringLiteral("/v/ünïcode/clip.mp4"), TaskStatus::Failed);
        overridden.newName = QStringLiteral("new name");
        overridden.newExt = QStringLiteral(".webm");
        overridden.failureDetail = QStringLiteral("line one\nline <b>two</b>\nThe encoder ended with exit code 1.");
        overridden.startSec = 0.1 + 0.2;  // no rounding on the way
        tasks << overridden;
        for (TaskStatus status : {TaskStatus::Ready, TaskStatus::Converting, TaskStatus::Complete,
                                  TaskStatus::Stopped, TaskStatus::Unreadable, TaskStatus::CompleteWithWarnings})
            tasks << Kept(QStringLiteral("/v/%1.avi").arg(int(status)), status);
        Task audio = Kept(QStringLiteral("/v/song.mp3"), TaskStatus::Ready);
        audio.frameSize.clear();
        // What the probe found decides later whether the profile can apply.
        audio.container = QStringLiteral("mp3");
        audio.audioCodec = QStringLiteral("mp3");
        audio.audioChannels = 2;
        tasks << audio;

        const TaskQueueFile file(m_path);
        QCOMPARE(file.write(tasks).reason(), QString());
        const TaskQueueFile::Contents read = file.read();
        QCOMPARE(read.outcome, TaskQueueFile::Outcome::Read);
        QCOMPARE(read.tasks, tasks);

        QCOMPARE(file.write({}).reason(), QString());
        QCOMPARE(file.read().outcome, TaskQueueFile::Outcome::Read);
        QCOMPARE(file.read().tasks, QList<Task>());
        QCOMPARE(TaskQueueFile(m_path + QStringLiteral(".none")).read().outcome, TaskQueueFile::Outcome::Missing);
    }

    // Older files stored the extension of the profile selected when a task was
    // added; it was no choice of the user's, so the output follows the
    // profile of the batch. A file written now tells a typed one apart.
    // A restored task is not probed again when its length is known, so the
    // streams must come back from the file, or its second audio track,
    // subtitles and deinterlacing would be lost without a word.
    void streamFacts_comeBack()
    {
        Task task = Kept(QStringLiteral("/v/two audio.mkv"), TaskStatus::Ready);
        task.streams = {MediaStream{MediaStream::Kind::Video, QStringLiteral("h264")},
                        MediaStream{MediaStream::Kind::Audio, QStringLiteral("aac"), QStringLiteral("eng"), QString(), 2},
                        MediaStream{MediaStream::Kind::Audio, QStringLiteral("aac"), QStringLiteral("deu"),
                                    QStringLiteral("Kommentar"), 6},
                        MediaStream{MediaStream::Kind::Subtitle, QStringLiteral("subrip"), QStringLiteral("eng")}};
        task.streamsKnown = true;
        task.codedSize = QStringLiteral("720x576");
        task.fieldOrder = QStringLiteral("tt");
        const Result<QList<Task>> decoded = TaskQueueFile::decode(TaskQueueFile::encode({task}));
        QVERIFY2(decoded.ok(), qPrintable(decoded.reason()));
        const QList<Task> back = *decoded;
        QCOMPARE(back.first().streams, task.streams);
        QVERIFY(back.first().streamsKnown);
        QCOMPARE(back.first().codedSize, task.codedSize);
        QCOMPARE(back.first().fieldOrder, task.fieldOrder);

        // An older file has no streams: not known, so nothing is guessed.
        const Result<QList<Task>> old = TaskQueueFile::decode(
            R"({"kelvane-queue": 1, "tasks": [{"input": "/v/a.avi", "status": "waiting", "length": 8}]})");
        QVERIFY2(old.ok(), qPrintable(old.reason()));
        QVERIFY(!old->first().streamsKnown);
    }

    void olderFilesExtension_followsTheProfile()
    {
        // As an older program wrote it for a task added under the 3GP profile.
        const QByteArray old = R"({"kelvane-queue": 1, "tasks": [
            {"input": "/v/a.avi", "status": "waiting", "newName": "a", "newExt": ".3gp", "length": 8}]})";
        const Result<QList<Task>> decoded = TaskQueueFile::decode(old);
        QVERIFY2(decoded.ok(), qPrintable(decoded.reason()));
        const QList<Task> read = *decoded;
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().newExt, QString());
        QCOMPARE(outputExtension(read.first(), QStringLiteral(".mp4")), QStringLiteral(".mp4"));

        Task typed = Kept(QStringLiteral("/v/a.avi"), TaskStatus::Ready);
        typed.newExt = QStringLiteral(".mkv");
        QCOMPARE(TaskQueueFile::decode(TaskQueueFile::encode({typed})).value().first().newExt, QStringLiteral(".mkv"));
    }

    // The file is replaced whole: nothing half-written is ever under its
    // name, and no temporary file is left beside it.
    void aWrite_replacesTheFileWhole()
    {
        const TaskQueueFile file(m_path);
        QCOMPARE(file.write({Kept(m_inputs + QStringLiteral("a.avi"), TaskStatus::Ready)}).reason(), QString());
        const QString folder = QFileInfo(m_path).absolutePath();
        QList<Task> many;
        for (int i = 0; i < 2000; ++i)
            many << Kept(QStringLiteral("/v/%1.avi").arg(i), TaskStatus::Ready);
        QCOMPARE(file.write(many).reason(), QString());
        QCOMPARE(Entries(folder), QStringList{QStringLiteral("queue.json")});
        QCOMPARE(file.read().tasks.size(), 2000);

        // A write that cannot happen says why and leaves the old file as it was.
        const QByteArray before = TestSupport::ReadFile(m_path);
        const TaskQueueFile blocked(m_path + QStringLiteral("/inside-a-file.json"));
        QVERIFY(!blocked.write(many).ok());
        QCOMPARE(TestSupport::ReadFile(m_path), before);
    }

    void unreadableFile_isSetAsideAndNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        const QByteArray good = TaskQueueFile::encode({Kept(QStringLiteral("/v/a.avi"), TaskStatus::Ready)});
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe garbage \x01", 14) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("cut short") << good.left(good.size() / 2) << false;
        QTest::newRow("json, not a task list") << QByteArray("{\"tasks\": 3}") << false;
        QTest::newRow("another version") << QByteArray(good).replace("\"kelvane-queue\": 1", "\"kelvane-queue\": 2")
                                         << false;
        QTest::newRow("unknown status") << QByteArray(good).replace("\"waiting\"", "\"sleeping\"") << false;
        QTest::newRow("length not a number") << QByteArray(good).replace("\"length\": 83.45", "\"length\": \"83\"")
                                             << false;
        QTest::newRow("task without input") << QByteArray(good).replace("\"input\"", "\"inptu\"") << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unreadableFile_isSetAsideAndNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        const QString dir = QFileInfo(m_path).absolutePath();
        if (folder) {
            QVERIFY(QDir().mkpath(m_path));
            QVERIFY(TestSupport::WriteFile(m_path + QStringLiteral("/inside"), "mine"));
        } else {
            QVERIFY(QDir().mkpath(dir));
            QVERIFY(TestSupport::WriteFile(m_path, bytes));
        }

        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        const QueueKeeper::Restored restored = keeper.restore();
        QCOMPARE(model.taskCount(), 0);
        QVERIFY(keeper.isKeeping());
        const QStringList entries = Entries(dir);
        QCOMPARE(entries.size(), 1);
        const QString aside = dir + QLatin1Char('/') + entries.first();
        QVERIFY2(entries.first().startsWith(QStringLiteral("queue.json.unreadable-")), qPrintable(entries.first()));
        QVERIFY2(restored.message.contains(aside), qPrintable(restored.message));
        if (folder)
            QCOMPARE(TestSupport::ReadFile(aside + QStringLiteral("/inside")), QByteArray("mine"));
        else
            QCOMPARE(TestSupport::ReadFile(aside), bytes);

        // The list is kept again, in a new file; the old one stays aside.
        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        QCOMPARE(TaskQueueFile(m_path).read().tasks.size(), 1);
        if (!folder)
            QCOMPARE(TestSupport::ReadFile(aside), bytes);

        // A second bad file the same second gets a name of its own.
        QVERIFY(TestSupport::WriteFile(m_path, "bad again"));
        TaskListModel second;
        QueueKeeper again(&second, TaskQueueFile(m_path));
        QVERIFY(!again.restore().message.isEmpty());
        QCOMPARE(Entries(dir).size(), 2);
        QVERIFY(!folder || QFileInfo(aside).isDir());
    }

    // A list damaged in part keeps what can be read: the tasks before a cut,
    // the tasks around a damaged one. The user's file is set aside whole
    // and the user told; the list is kept again in a new file.
    void damagedList_keepsWhatCanBeRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("back");
        const QList<Task> three = {Kept(m_inputs + QStringLiteral("a.avi"), TaskStatus::Ready),
                                   Kept(m_inputs + QStringLiteral("b.mp4"), TaskStatus::Complete),
                                   Kept(m_inputs + QStringLiteral("c d ï.mov"), TaskStatus::Failed)};
        const QByteArray good = TaskQueueFile::encode(three);
        const qsizetype third = good.indexOf("c d ");
        QTest::newRow("cut inside the third task") << good.left(third) << QStringList{"a.avi", "b.mp4"};
        QTest::newRow("cut right after the second") << good.left(good.lastIndexOf("},") + 1)
                                                    << QStringList{"a.avi", "b.mp4"};
        QTest::newRow("second task of a wrong type")
            << QByteArray(good).replace("\"status\": \"complete\"", "\"status\": 7") << QStringList{"a.avi", "c d ï.mov"};
        QTest::newRow("a task that is no object")
            << QByteArray(good).replace("\"tasks\": [", "\"tasks\": [ 12,") << QStringList{"a.avi", "b.mp4", "c d ï.mov"};
    }
    void damagedList_keepsWhatCanBeRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, back);
        const QString dir = QFileInfo(m_path).absolutePath();
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(TestSupport::WriteFile(m_path, bytes));
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        const QueueKeeper::Restored restored = keeper.restore();
        QStringList inputs;
        for (const Task &task : ListOf(model))
            inputs << task.inputPath.mid(m_inputs.size());
        QCOMPARE(inputs, back);
        const QStringList aside = QDir(dir).entryList({QStringLiteral("queue.json.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(TestSupport::ReadFile(dir + QLatin1Char('/') + aside.first()), bytes);
        QVERIFY2(restored.message.contains(aside.first()), qPrintable(restored.message));
        QVERIFY(keeper.isKeeping());
        keeper.flush();
        QCOMPARE(TaskQueueFile(m_path).read().outcome, TaskQueueFile::Outcome::Read);
        QCOMPARE(TaskQueueFile(m_path).read().tasks.size(), back.size());
    }

    // A huge list (100,000 tasks, one with a path of 10,000 characters)
    // comes back within seconds.
    void hugeList_comesBackWithinSeconds()
    {
        QList<Task> tasks;
        tasks.reserve(100000);
        for (int i = 0; i < 100000; ++i)
            tasks << Kept(QStringLiteral("/videos/folder %1/clip %2.avi").arg(i / 100).arg(i), TaskStatus::Complete);
        tasks[500].inputPath = QStringLiteral("/") + QString(10000, QLatin1Char('x'));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(TaskQueueFile(m_path).write(tasks).reason(), QString());
        const qint64 written = timer.restart();
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        keeper.restore();
        const qint64 restoredMs = timer.elapsed();
        qInfo("100,000 tasks (%lld bytes): written in %lld ms, restored in %lld ms",
              QFileInfo(m_path).size(), written, restoredMs);
        QCOMPARE(model.taskCount(), 100000);
        QCOMPARE(model.task(500).inputPath.size(), 10001);
        QVERIFY2(restoredMs < 60000, qPrintable(QString::number(restoredMs)));
    }

    // Something at the list's place that is no regular file of a sane size:
    // the start neither waits for a writer nor reads without end, sets it
    // aside as it is (a link stays a link to where it pointed) and keeps the
    // list in a new regular file, never through the link.
    void specialFile_isSetAsideAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a named pipe") << QStringLiteral("fifo");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("a link to a list elsewhere") << QStringLiteral("link");
        QTest::newRow("a file past the size limit") << QStringLiteral("huge");
    }
    void specialFile_isSetAsideAtOnce()
    {
        QFETCH(QString, kind);
        const QString dir = QFileInfo(m_path).absolutePath();
        QVERIFY(QDir().mkpath(dir));
        QTemporaryDir elsewhere;
        const QString linked = elsewhere.filePath(QStringLiteral("list.json"));
        const QByteArray linkedBytes = TaskQueueFile::encode({Kept(QStringLiteral("/v/a.avi"), TaskStatus::Ready)});
        QVERIFY(TestSupport::WriteFile(linked, linkedBytes));
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(linked, m_path));
        } else {
            QFile huge(m_path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(TaskQueueFile::MaxBytes + 1));  // sparse: no time, no disk
        }

        QElapsedTimer clock;
        clock.start();
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        const QueueKeeper::Restored restored = keeper.restore();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(model.taskCount(), 0);
        QVERIFY(keeper.isKeeping());
        const QStringList entries = Entries(dir);
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().startsWith(QStringLiteral("queue.json.unreadable-")), qPrintable(entries.first()));
        QVERIFY2(restored.message.contains(entries.first()), qPrintable(restored.message));
        const QFileInfo aside(dir + QLatin1Char('/') + entries.first());
        if (kind == QLatin1String("fifo"))
            QVERIFY(!aside.isFile() && !aside.isSymLink() && aside.exists());
        else if (kind == QLatin1String("zero"))
            QCOMPARE(aside.symLinkTarget(), QStringLiteral("/dev/zero"));
        else if (kind == QLatin1String("link"))
            QCOMPARE(aside.symLinkTarget(), linked);
        else
            QCOMPARE(aside.size(), TaskQueueFile::MaxBytes + 1);

        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        QVERIFY(QFileInfo(m_path).isFile() && !QFileInfo(m_path).isSymLink());
        QCOMPARE(TaskQueueFile(m_path).read().tasks.size(), 1);
        QCOMPARE(TestSupport::ReadFile(linked), linkedBytes);
    }

    // A link put at the list's place while the program runs is not written
    // through: the write fails with the reason, once, and the file the link
    // names stays as it was.
    void linkPlacedWhileRunning_isNotWrittenThrough()
    {
        const QString dir = QFileInfo(m_path).absolutePath();
        QVERIFY(QDir().mkpath(dir));
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        QVERIFY(keeper.restore().message.isEmpty());
        QTemporaryDir elsewhere;
        const QString linked = elsewhere.filePath(QStringLiteral("precious.txt"));
        QVERIFY(TestSupport::WriteFile(linked, "precious"));
        QVERIFY(QFile::link(linked, m_path));

        QSignalSpy failed(&keeper, &QueueKeeper::saveFailed);
        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        model.appendTask(m_inputs + QStringLiteral("b.avi"));
        keeper.flush();
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().first().toString().contains(m_path), qPrintable(failed.first().first().toString()));
        QCOMPARE(TestSupport::ReadFile(linked), QByteArray("precious"));
        QVERIFY(QFileInfo(m_path).isSymLink());
    }

    // When even setting it aside fails, the file is left alone: the list is
    // not kept in this run rather than written over it.
    void fileThatCannotBeSetAside_isLeftAloneAndNotKept()
    {
        if (::geteuid() == 0)
            QSKIP("permissions do not stop root");
        const QString dir = QFileInfo(m_path).absolutePath();
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(TestSupport::WriteFile(m_path, "garbage"));
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        const QueueKeeper::Restored restored = keeper.restore();
        QVERIFY(!keeper.isKeeping());
        QVERIFY(!restored.message.isEmpty());
        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(TestSupport::ReadFile(m_path), QByteArray("garbage"));
    }

    // What comes back: the tasks in their order with everything they held,
    // a task that was converting as stopped, one whose input is gone as
    // Unreadable (a complete one stays complete), and the unprobed ones
    // marked for a probe.
    void restore_bringsTheTasksBackAsTheyNowAre()
    {
        const QString a = m_inputs + QStringLiteral("a.avi");
        const QString b = m_inputs + QStringLiteral("b.mp4");
        const QString c = m_inputs + QString::fromUtf8("c d ï.mov");
        const QString gone = m_inputs + QStringLiteral("gone.avi");
        Task renamed = Kept(a, TaskStatus::Complete);
        renamed.newName = QStringLiteral("renamed");
        Task failed = Kept(b, TaskStatus::Failed);
        failed.failureDetail = QStringLiteral("Invalid data found");
        const Task converting = Kept(c, TaskStatus::Converting);
        const Task unprobed = newTask(c, QStringLiteral(".mp4"));
        const Task goneWaiting = Kept(gone, TaskStatus::Ready);
        const Task goneComplete = Kept(gone, TaskStatus::Complete);
        QCOMPARE(TaskQueueFile(m_path).write({renamed, failed, converting, unprobed, goneWaiting, goneComplete}).reason(),
                 QString());
        const QByteArray before = TestSupport::ReadFile(m_path);

        TaskListModel model;
        model.appendTask(QStringLiteral("/already/there.avi"));  // ids go on from what the list gave
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        const QueueKeeper::Restored restored = keeper.restore();
        QCOMPARE(restored.message, QString());
        QCOMPARE(model.taskCount(), 7);
        QList<Task> back = ListOf(model).mid(1);
        Task stopped = converting;
        stopped.status = TaskStatus::Stopped;
        Task missing = goneWaiting;
        missing.status = TaskStatus::Unreadable;
        missing.failureDetail = QStringLiteral("The input file no longer exists.");
        QCOMPARE(back, (QList<Task>{renamed, failed, stopped, unprobed, missing, goneComplete}));
        QCOMPARE(restored.toProbe, QList<quint64>{model.taskId(4)});
        QCOMPARE(model.index(2, TaskListModel::InputColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Invalid data found"));

        // What changed on the way back is written without waiting for
        // another change.
        QTRY_COMPARE(TaskQueueFile(m_path).read().tasks, ListOf(model));
        QVERIFY(TestSupport::ReadFile(m_path) != before);
    }

    // Every kind of change reaches the file by itself, and a steady stream
    // of changes does not hold the write back until it ends.
    // A run killed while converting left its hidden partial file; the kept
    // list knows where, and the next start removes it. Nothing that is not
    // such a partial of a dead run of this user is touched.
    void partialOfAKilledRun_isRemovedAtRestore_data()
    {
        QTest::addColumn<QString>("folder");  // beside the output
        QTest::addColumn<TaskStatus>("status");
        QTest::addColumn<bool>("asLink");
        QTest::addColumn<bool>("removed");
        const QString dead = QStringLiteral(".kelvane.part-2147483000-AbC123");
        const QString own = QStringLiteral(".kelvane.part-%1-AbC123").arg(QCoreApplication::applicationPid());
        QTest::newRow("dead run's folder") << dead << TaskStatus::Converting << false << true;
        QTest::newRow("only for a converting task") << dead << TaskStatus::Complete << false << false;
        QTest::newRow("a running copy's folder") << own << TaskStatus::Converting << false << false;
        QTest::newRow("a folder of another name") << QStringLiteral("videos") << TaskStatus::Converting << false << false;
        QTest::newRow("a link in the folder's place") << dead << TaskStatus::Converting << true << false;
    }
    void partialOfAKilledRun_isRemovedAtRestore()
    {
        QFETCH(QString, folder);
        QFETCH(TaskStatus, status);
        QFETCH(bool, asLink);
        QFETCH(bool, removed);
        QTemporaryDir out;
        const QString partialDir = out.filePath(folder);
        const QString elsewhere = out.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(asLink ? elsewhere : partialDir));
        if (asLink)
            QVERIFY(QFile::link(elsewhere, partialDir));
        const QString partial = partialDir + QStringLiteral("/clip.mp4");
        QVERIFY(TestSupport::WriteFile(partial, "half a video"));

        {
            TaskListModel model;
            QueueKeeper keeper(&model, TaskQueueFile(m_path));
            keeper.restore();
            const quint64 id = model.appendTask(Kept(m_inputs + QStringLiteral("a.avi"), TaskStatus::Ready));
            model.setStatus(id, status);
            model.setPartialPath(id, partial);
            keeper.flush();
        }
        QCOMPARE(TaskQueueFile(m_path).read().tasks.value(0).partialPath,
                 status == TaskStatus::Converting ? partial : QString());

        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        keeper.restore();
        QCOMPARE(model.task(0).status, status == TaskStatus::Converting ? TaskStatus::Stopped : status);
        QCOMPARE(model.task(0).partialPath, QString());
        QCOMPARE(QFileInfo::exists(partial), !removed);
        QCOMPARE(QFileInfo::exists(partialDir), !removed);
        if (asLink)
            QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/clip.mp4")));
        // The list no longer points at it.
        keeper.flush();
        QCOMPARE(TaskQueueFile(m_path).read().tasks.value(0).partialPath, QString());
    }

    void everyChange_isWrittenWithinASecond()
    {
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(m_path));
        keeper.restore();
        const auto written = [&] { return TaskQueueFile(m_path).read().tasks == ListOf(model); };
        const auto change = [&](auto &&what) {
            what();
            QTRY_VERIFY(written());
        };
        change([&] {
            model.appendTask(m_inputs + QStringLiteral("a.avi"));
            model.appendTask(m_inputs + QStringLiteral("b.mp4"));
            model.appendTask(m_inputs + QString::fromUtf8("c d ï.mov"));
        });
        change([&] { model.swapTasks(0, 2); });
        change([&] {
            Task t = model.task(1);
            t.newName = QStringLiteral("other");
            t.startSec = 5;
            t.endSec = 7.5;
            model.updateTask(t);
        });
        change([&] { model.setStatus(model.taskId(0), TaskStatus::Failed, QStringLiteral("why")); });
        change([&] { model.removeTasks({1}); });
        change([&] { model.clearTasks(); });

        // A change on every turn of the event loop, for several save delays:
        // the file fills while they still come.
        QElapsedTimer clock;
        clock.start();
        bool writtenMeanwhile = false;
        for (int i = 0; !writtenMeanwhile && clock.elapsed() < 20 * QueueKeeper::SaveDelayMs; ++i) {
            model.appendTask(QStringLiteral("/v/%1.avi").arg(i));
            QTest::qWait(10);
            writtenMeanwhile = !TaskQueueFile(m_path).read().tasks.isEmpty();
        }
        QVERIFY(writtenMeanwhile);

        // However the writes stand, flush leaves the file as the list is.
        model.appendTask(QStringLiteral("/v/last.avi"));
        keeper.flush();
        QCOMPARE(TaskQueueFile(m_path).read().tasks, ListOf(model));
        QTest::qWait(2 * QueueKeeper::SaveDelayMs);
        QCOMPARE(TaskQueueFile(m_path).read().tasks, ListOf(model));
    }

    void aFailedWrite_isReportedOnceUntilOneSucceeds()
    {
        const QString blocker = m_dir.path() + QStringLiteral("/blocker");
        QVERIFY(TestSupport::WriteFile(blocker, "a file where the folder should be"));
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(blocker + QStringLiteral("/queue.json")));
        keeper.restore();
        QSignalSpy failed(&keeper, &QueueKeeper::saveFailed);
        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        model.appendTask(m_inputs + QStringLiteral("b.mp4"));
        keeper.flush();
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.first().first().toString().contains(blocker));
    }

    // The list on a full disk (a small tmpfs, where this process may mount
    // one): the old file stays whole, the user is told once, and the list is
    // written again once there is room.
    void fullDisk_keepsTheOldListWhole()
    {
        QTemporaryDir disk;
        const QByteArray where = QFile::encodeName(disk.path());
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("a tmpfs cannot be mounted here (not root, or no permission)");
        const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });
        const QString path = disk.path() + QStringLiteral("/queue.json");
        TaskListModel model;
        QueueKeeper keeper(&model, TaskQueueFile(path));
        keeper.restore();
        model.appendTask(m_inputs + QStringLiteral("a.avi"));
        keeper.flush();
        const QByteArray before = TestSupport::ReadFile(path);
        QCOMPARE(TaskQueueFile(path).read().tasks.size(), 1);
        // The rest of the disk taken.
        QFile filler(disk.path() + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
        }
        filler.close();

        QSignalSpy failed(&keeper, &QueueKeeper::saveFailed);
        for (int i = 0; i < 20; ++i) {
            model.appendTask(m_inputs + QStringLiteral("b.mp4"));
            keeper.flush();
        }
        QCOMPARE(failed.size(), 1);
        QCOMPARE(TestSupport::ReadFile(path), before);
        QVERIFY(filler.remove());
        model.appendTask(m_inputs + QStringLiteral("b.mp4"));
        keeper.flush();
        QCOMPARE(TaskQueueFile(path).read().tasks.size(), 22);
    }
};

QTEST_GUILESS_MAIN(TestTaskQueue)
#include "tst_taskqueue.moc"
