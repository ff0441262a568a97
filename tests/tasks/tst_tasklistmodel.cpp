/*
 * Exercises TaskListModel through its public calls and through data(), as a view reads it. Most
 * tests wrap the model in a QAbstractItemModelTester, which fails the test when a change breaks
 * Qt's model rules. Tasks are added with appendTask and then given their full fields through
 * updateTask, which finds its row by id. The tests check ids and rows, status text, tooltips, the
 * length column, and what probes, removals, swaps and restores do. removeCompletedTasks is tested
 * as a free function taking the model.
 */
#include "engine/ProbeParser.h"
#include "tasks/TaskListModel.h"
#include "tasks/TaskReadding.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace {

// A task whose every field is set and distinct, so a field landing in the
// wrong place shows.
Task Sample(const QString &input)
{
    // The id newTask gives is not relied on: Add overwrites it with the id appendTask hands out.
    Task t = newTask(input, QStringLiteral(".flv"));
    t.lengthSec = 83.45;
    t.frameSize = QStringLiteral("320x240");
    t.startSec = 10.5;
    t.endSec = 50.5;
    t.newName = QStringLiteral("name-") + input;
    return t;
}

// Reads each row's Input column through data(), as a view would, rather than from the Task itself.
QStringList Inputs(const TaskListModel &m)
{
    QStringList out;
    for (int i = 0; i < m.taskCount(); ++i)
        out << m.index(i, TaskListModel::InputColumn).data().toString();
    return out;
}

// Appends a task and stores t over it; returns its id.
quint64 Add(TaskListModel &m, Task t)
{
    // appendTask takes only the input path, so updateTask stores the rest; t.id must be set first
    // because updateTask finds its row by id.
    t.id = m.appendTask(t.inputPath);
    m.updateTask(t);
    return t.id;
}

} // namespace

class TestTaskListModel final : public QObject
{
    Q_OBJECT
private slots:
    void appendTask_startsAsAddedAndUnprobed()
    {
        TaskListModel m;
        // The tester watches every change made to m and reports a broken model rule as a QtTest
        // failure.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 id = m.appendTask(QStringLiteral("/v/my.movie.avi"), QStringLiteral(".mp4"));
        const Task t = m.task(0);
        QCOMPARE(t.id, id);
        QCOMPARE(t.inputPath, QStringLiteral("/v/my.movie.avi"));
        // Only the last extension is stripped from the file name, and the folder is dropped:
        // my.movie.avi becomes my.movie.
        QCOMPARE(t.newName, QStringLiteral("my.movie"));
        QCOMPARE(t.newExt, QStringLiteral(".mp4"));
        QCOMPARE(t.status, TaskStatus::Ready);
        // Negative length and end mean the task has not been probed yet.
        QVERIFY(t.lengthSec < 0);
        QVERIFY(t.endSec < 0);
        QCOMPARE(m.taskById(id), t);
    }

    void updateTask_storesEveryFieldOfItsTask()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 a = m.appendTask(QStringLiteral("/v/a.avi"));
        m.appendTask(QStringLiteral("/v/b.avi"));
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

        Task t = Sample(QStringLiteral("/v/a.avi"));
        t.id = a;
        t.status = TaskStatus::Failed;
        t.failureDetail = QStringLiteral("why");
        QVERIFY(m.updateTask(t));
        QCOMPARE(m.task(0), t);
        QCOMPARE(m.task(1).newName, QStringLiteral("b"));
        QCOMPARE(changed.count(), 1);
        // A single dataChanged covers the whole row, from column 0 to the last column.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), m.index(0, 0));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), m.index(0, TaskListModel::ColumnCount - 1));

        // Nothing new: nothing to redraw.
        QVERIFY(m.updateTask(t));
        // The unchanged update still returns true; only the signal is left out.
        QCOMPARE(changed.count(), 1);

        // A task that is gone, or was never there, is left alone.
        m.removeTasks({0});
        // removeTasks takes rows: row 0 held a, so t's id is gone and updateTask returns false
        // without adding it back.
        QVERIFY(!m.updateTask(t));
        t.id = 0;
        // Id 0 is never handed out, so no row matches it.
        QVERIFY(!m.updateTask(t));
        QCOMPARE(m.taskCount(), 1);
        QVERIFY(!m.containsInput(QStringLiteral("/v/a.avi")));
        // A row out of range, or an id not in the list, gives a default task whose id is 0.
        QCOMPARE(m.task(5).id, quint64(0));
        QCOMPARE(m.task(-1).id, quint64(0));
        QCOMPARE(m.taskById(a).id, quint64(0));
    }

    void setStatus_showsTextAndDetail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // Ready reads "OK" and Stopped reads "Stop"; the other statuses read as their names.
        QTest::newRow("ready") << int(TaskStatus::Ready) << "OK";
        QTest::newRow("converting") << int(TaskStatus::Converting) << "Converting";
        QTest::newRow("complete") << int(TaskStatus::Complete) << "Complete";
        QTest::newRow("stopped") << int(TaskStatus::Stopped) << "Stop";
        QTest::newRow("failed") << int(TaskStatus::Failed) << "Failed";
        QTest::newRow("unreadable") << int(TaskStatus::Unreadable) << "Unreadable";
    }
    void setStatus_showsTextAndDetail()
    {
        QFETCH(int, status);
        QFETCH(QString, text);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 id = Add(m, Sample(QStringLiteral("/v/a.avi")));
        // Before any detail is set, no column has a tooltip.
        QVERIFY(!m.index(0, TaskListModel::StatusColumn).data(Qt::ToolTipRole).isValid());

        m.setStatus(id, TaskStatus(status), QStringLiteral("Invalid data found when processing input"));
        QCOMPARE(m.index(0, TaskListModel::StatusColumn).data().toString(), text);
        // The detail is the tooltip of the whole row.
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(m.index(0, c).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Invalid data found when processing input"));
        // Setting the status again without a detail clears the tooltip.
        m.setStatus(id, TaskStatus(status));
        QVERIFY(!m.index(0, 0).data(Qt::ToolTipRole).isValid());
        // Clearing the detail keeps the status itself.
        QCOMPARE(m.task(0).status, TaskStatus(status));
    }

    // A converting task whose streams are all copied reads "Copy"; one that
    // also encodes reads as any converting task. The tooltip lists both for
    // as long as the task keeps its last conversion's facts.
    void streamsChosen_showCopyAndTheTooltip_data()
    {
        QTest::addColumn<QStringList>("copied");
        QTest::addColumn<QStringList>("encoded");
        QTest::addColumn<QString>("converting");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("every stream copied")
            << QStringList{"video (h264)", "audio track 1 (aac)"} << QStringList() << "Copy"
            << "Copied: video (h264), audio track 1 (aac)";
        // With some stream encoded, the status text carries the percent set by setConvertPercent;
        // when every stream is copied it reads just "Copy", without a percent.
        QTest::newRow("partly copied") << QStringList{"video (h264)"} << QStringList{"audio track 1 (ac3)"}
                                       << "Converting 40%"
                                       << "Copied: video (h264)\nEncoded: audio track 1 (ac3)";
        // An empty string also matches no tooltip at all, since an invalid QVariant converts to an
        // empty QString.
        QTest::newRow("nothing copied") << QStringList() << QStringList{"video (mpeg4)"} << "Converting 40%" << "";
    }
    void streamsChosen_showCopyAndTheTooltip()
    {
        QFETCH(QStringList, copied);
        QFETCH(QStringList, encoded);
        QFETCH(QString, converting);
        QFETCH(QString, tooltip);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 id = Add(m, Sample(QStringLiteral("/v/a.avi")));
        m.setStatus(id, TaskStatus::Converting);
        m.setStreamsChosen(id, copied, encoded);
        m.setConvertPercent(id, 40);
        QCOMPARE(m.index(0, TaskListModel::StatusColumn).data().toString(), converting);
        QCOMPARE(m.index(0, 0).data(Qt::ToolTipRole).toString(), tooltip);
        // Finishing changes the status text to "Complete" but keeps the streams tooltip.
        m.setStatus(id, TaskStatus::Complete);
        QCOMPARE(m.index(0, TaskListModel::StatusColumn).data().toString(), QStringLiteral("Complete"));
        QCOMPARE(m.index(0, 0).data(Qt::ToolTipRole).toString(), tooltip);
    }

    // The list shows the length in whole seconds, like every other time the
    // window shows, while the task keeps the encoder's own. A clip shorter
    // than a second shows its tenths (hundredths below a tenth), so that it
    // never reads as empty.
    void lengthColumn_data()
    {
        QTest::addColumn<double>("lengthSec");
        QTest::addColumn<QString>("shown");
        // 1.08 drops its hundredths; a length of a second or more shows as hh:mm:ss.
        QTest::newRow("hundredths") << 1.08 << "00:00:01";
        // 119.6 rounds to 120 seconds, which is two minutes.
        QTest::newRow("rounds to the nearest second") << 119.6 << "00:02:00";
        // 2.5 is exactly half and goes to the even 2, not up to 3.
        QTest::newRow("a half goes to even") << 2.5 << "00:00:02";
        // 3723 s is 1 h, 2 min and 3 s.
        QTest::newRow("already whole") << 3723.0 << "01:02:03";
        // A negative length means unknown and shows nothing, unlike 0.0 below, which shows zeros.
        QTest::newRow("unknown") << -1.0 << "";
        QTest::newRow("a fraction of a second") << 0.5 << "00:00:00.5";
        // 0.04 is below a tenth, so hundredths are shown.
        QTest::newRow("one frame") << 0.04 << "00:00:00.04";
        // 0.001 would round to 0.00; it shows 0.01 instead, so a clip with some length never reads
        // as zero.
        QTest::newRow("less than a hundredth") << 0.001 << "00:00:00.01";
        // 0.93 rounds to 0.9 at tenths.
        QTest::newRow("just under a second") << 0.93 << "00:00:00.9";
        // 0.97 rounds to 1.0 at tenths, which is shown as a whole second.
        QTest::newRow("rounds up to a second") << 0.97 << "00:00:01";
        QTest::newRow("nothing at all") << 0.0 << "00:00:00";
    }
    void lengthColumn()
    {
        QFETCH(double, lengthSec);
        QFETCH(QString, shown);
        TaskListModel m;
        Task t = Sample(QStringLiteral("/v/a.avi"));
        t.lengthSec = lengthSec;
        Add(m, t);
        QCOMPARE(m.index(0, TaskListModel::LengthColumn).data().toString(), shown);
        // Only the display rounds; lengthSec is stored exactly as set.
        QCOMPARE(m.task(0).lengthSec, lengthSec);
    }

    void viewData()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 id = Add(m, Sample(QStringLiteral("/v/a.avi")));
        // Four columns, with their headers in this order:
        QCOMPARE(m.columnCount(), 4);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Input File"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Length"));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
        QCOMPARE(m.index(0, TaskListModel::InputColumn).data().toString(), QStringLiteral("/v/a.avi"));
        QCOMPARE(m.index(0, TaskListModel::SizeColumn).data().toString(), QStringLiteral("320x240"));
        QCOMPARE(m.index(0, TaskListModel::StatusColumn).data().toString(), QStringLiteral("OK"));
        // The id is read from the Status cell here, so TaskIdRole is not tied to column 0.
        QCOMPARE(m.index(0, 3).data(TaskListModel::TaskIdRole).value<quint64>(), id);
    }

    // A probe fills what it learned and keeps what the task was given when
    // it was added, so an edit made meanwhile survives.
    void applyProbe_fillsLengthSizeAndRange()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 id = m.appendTask(QStringLiteral("/v/a.avi"), QStringLiteral(".flv"));
        // The rename is made after appendTask and before the probe answers; applyProbe below must
        // not undo it.
        Task edited = m.task(0);
        edited.newName = QStringLiteral("renamed");
        m.updateTask(edited);

        ProbeResult probe;
        // 00:01:23.45 is 60 + 23.45 = 83.45 seconds, and length and end are given the same text.
        probe.lengthText = probe.endText = QStringLiteral("00:01:23.45");
        probe.startText = QStringLiteral("00:00:00.0");
        // The leading space is dropped: frameSize reads "320x240".
        probe.sizeText = QStringLiteral(" 320x240");
        m.applyProbe(id, probe);
        Task t = m.task(0);
        QCOMPARE(t.lengthSec, 83.45);
        QCOMPARE(t.startSec, 0.0);
        QCOMPARE(t.endSec, 83.45);
        // With start 0 and end equal to the length, the clip covers the whole input.
        QCOMPARE(t.clipLengthSec(), t.lengthSec);
        QCOMPARE(t.frameSize, QStringLiteral("320x240"));
        QCOMPARE(t.newName, QStringLiteral("renamed"));
        // newExt stays as appendTask set it, since a probe has no extension to give.
        QCOMPARE(t.newExt, QStringLiteral(".flv"));
        QCOMPARE(t.status, TaskStatus::Ready);
        // A plain text probe tells nothing more: no tooltip.
        QVERIFY(!m.index(0, 0).data(Qt::ToolTipRole).isValid());

        // The helper's facts make the row's tooltip; a failure's detail
        // takes its place.
        probe.container = QStringLiteral("avi");
        // The tooltip lists the container, the video codec with the frame size, the audio codec
        // with the channel count, and the bit rate; it is read here from the Length column.
        probe.videoCodec = QStringLiteral("mpeg4");
        probe.audioCodec = QStringLiteral("mp3");
        probe.audioChannels = 2;
        probe.bitRateKbps = 331;
        m.applyProbe(id, probe);
        QCOMPARE(m.index(0, TaskListModel::LengthColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Container: avi\nVideo: mpeg4, 320x240\nAudio: mp3, 2 channels\nBit rate: 331 kb/s"));
        m.setStatus(id, TaskStatus::Failed, QStringLiteral("Conversion failed"));
        // The failure detail replaces the probe's facts as the tooltip of the row.
        QCOMPARE(m.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Conversion failed"));

        // A task removed before its probe answered is not brought back.
        m.removeTasks({0});
        // applyProbe for an id no longer in the list adds nothing.
        m.applyProbe(id, probe);
        QCOMPARE(m.taskCount(), 0);
    }

    void ids_findTheirRowAndAreNeverReused()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 a = m.appendTask(QStringLiteral("/v/a.avi"));
        const quint64 b = m.appendTask(QStringLiteral("/v/b.avi"));
        const quint64 c = m.appendTask(QStringLiteral("/v/c.avi"));
        QCOMPARE(m.taskId(0), a);
        QCOMPARE(m.taskId(1), b);
        QCOMPARE(m.taskId(2), c);
        // Ids are never 0 and differ from each other; 0 is what task and taskId give when there is
        // no task.
        QVERIFY(a != 0 && a != b && b != c && a != c);

        // After the swap the order is c, b, a, and each id follows its task.
        m.swapTasks(0, 2);
        QCOMPARE(m.rowOfTask(a), 2);
        QCOMPARE(m.rowOfTask(c), 0);
        // Row 1 holds b, so removing it moves a up from row 2 to row 1.
        m.removeTasks({1});
        QCOMPARE(m.rowOfTask(b), -1);
        QCOMPARE(m.rowOfTask(a), 1);

        m.clearTasks();
        QCOMPARE(m.rowOfTask(a), -1);
        m.appendTask(QStringLiteral("/v/a.avi"));
        // Even after clearTasks, a new task gets an id that none of a, b or c had.
        QVERIFY(m.taskId(0) != a && m.taskId(0) != b && m.taskId(0) != c);
        // A row past the end gives id 0, and id 0 has no row.
        QCOMPARE(m.taskId(5), quint64(0));
        QCOMPARE(m.rowOfTask(0), -1);
    }

    // A task put back by Undo keeps its id, so its log is found again; an id
    // the list holds already, or never gave, is not taken twice.
    void restoreTask_keepsItsIdWhenItIsFree()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const quint64 a = m.appendTask(QStringLiteral("/v/a.avi"));
        const quint64 b = m.appendTask(QStringLiteral("/v/b.avi"));
        const Task removed = m.task(0);
        m.removeTasks({0});
        // a's id is free after its removal, so restoreTask gives it back; the task lands after b,
        // at row 1.
        QCOMPARE(m.restoreTask(removed), a);
        QCOMPARE(m.rowOfTask(a), 1);
        QVERIFY(m.containsInput(QStringLiteral("/v/a.avi")));

        Task twin = m.task(0);
        QCOMPARE(twin.id, b);
        // twin carries b's id, which the list still holds, so a fresh id is given.
        const quint64 again = m.restoreTask(twin);
        QVERIFY(again != a && again != b);
        Task stranger = twin;
        // 1000 was never handed out, so it is not taken either.
        stranger.id = 1000;
        const quint64 fresh = m.restoreTask(stranger);
        QVERIFY(fresh != 1000 && fresh != again);
        // Four tasks: b, a, and the two copies of b.
        QCOMPARE(m.taskCount(), 4);
    }

    void containsInput_exactTextOfTasksStillBeingProbed()
    {
        TaskListModel m;
        m.appendTask(QStringLiteral("/v/Clip.avi"));  // not probed yet
        m.appendTask(QStringLiteral("/v/other.avi"));
        QVERIFY(m.containsInput(QStringLiteral("/v/Clip.avi")));
        // The match is exact, so a difference of case is not a match.
        QVERIFY(!m.containsInput(QStringLiteral("/v/clip.avi")));
        // Nor is the path trimmed: a trailing space makes another path.
        QVERIFY(!m.containsInput(QStringLiteral("/v/Clip.avi ")));

        m.removeTasks({0});
        // A removed task no longer counts.
        QVERIFY(!m.containsInput(QStringLiteral("/v/Clip.avi")));
        QVERIFY(m.containsInput(QStringLiteral("/v/other.avi")));

        // An input path stored through updateTask is what the test sees.
        Task t = m.task(0);
        t.inputPath = QStringLiteral("/v/renamed.avi");
        m.updateTask(t);
        // Once updateTask stores the new path, the old one no longer matches.
        QVERIFY(!m.containsInput(QStringLiteral("/v/other.avi")));
        QVERIFY(m.containsInput(QStringLiteral("/v/renamed.avi")));

        m.clearTasks();
        QVERIFY(!m.containsInput(QStringLiteral("/v/renamed.avi")));
    }

    // "Remove Completed" takes the finished tasks only, wherever they are.
    void removeCompletedTasks_takesFinishedOnly()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Of these eight, Complete and CompleteWithWarnings are the finished ones, three in all:
        // done, warned and done2. Failed, Stopped and Unreadable tasks stay.
        const QList<std::pair<const char *, TaskStatus>> rows = {
            {"done", TaskStatus::Complete},         {"waits", TaskStatus::Ready},
            {"warned", TaskStatus::CompleteWithWarnings}, {"failed", TaskStatus::Failed},
            {"stopped", TaskStatus::Stopped},       {"runs", TaskStatus::Converting},
            {"unreadable", TaskStatus::Unreadable}, {"done2", TaskStatus::Complete}};
        for (const auto &[name, status] : rows) {
            Task t = Sample(QString::fromLatin1(name));
            t.status = status;
            Add(m, t);
        }
        QCOMPARE(removeCompletedTasks(m), 3);
        // The remaining tasks keep their order.
        QCOMPARE(Inputs(m), (QStringList{"waits", "failed", "stopped", "runs", "unreadable"}));
        // A second call finds nothing finished and returns 0.
        QCOMPARE(removeCompletedTasks(m), 0);
    }

    void removeTasks_data()
    {
        QTest::addColumn<QList<int>>("remove");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("nothing") << QList<int>{} << QStringList{"a", "b", "c", "d", "e"};
        // 3, 0 and 1 remove d, a and b; the repeated 3 removes d only once.
        QTest::newRow("unsorted with duplicates") << QList<int>{3, 0, 3, 1} << QStringList{"c", "e"};
        // -1, 5 and 9 are ignored, so only row 2, c, goes.
        QTest::newRow("rows that do not exist") << QList<int>{-1, 5, 9, 2} << QStringList{"a", "b", "d", "e"};
        QTest::newRow("every row") << QList<int>{4, 3, 2, 1, 0} << QStringList{};
    }
    void removeTasks()
    {
        QFETCH(QList<int>, remove);
        QFETCH(QStringList, left);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char *name : {"a", "b", "c", "d", "e"})
            Add(m, Sample(QString::fromLatin1(name)));
        m.removeTasks(remove);
        QCOMPARE(Inputs(m), left);
        // Checking newName too shows that each remaining row kept its own task, not just its
        // input.
        for (int i = 0; i < m.taskCount(); ++i)
            QCOMPARE(m.task(i).newName, QStringLiteral("name-") + left.at(i));
    }

    void swapTasks_carriesEverything_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("neighbours") << 1 << 2;
        // The same swap, with its rows given the other way round.
        QTest::newRow("neighbours given downwards") << 2 << 1;
        // Rows that are not neighbours.
        QTest::newRow("far apart") << 0 << 3;
    }
    void swapTasks_carriesEverything()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<Task> tasks;
        for (int i = 0; i < 4; ++i) {
            Task t = Sample(QStringLiteral("/v/%1.avi").arg(i));
            t.status = TaskStatus::Stopped;
            // Each task gets its own start and failure detail, so a field that lands in the wrong
            // row shows.
            t.startSec = i;
            t.failureDetail = QStringLiteral("tip %1").arg(i);
            // Keeping the id in t makes the comparisons below check it too.
            t.id = Add(m, t);
            tasks << t;
        }
        // A persistent index on a's Status cell must follow a to row b.
        const QPersistentModelIndex followA(m.index(a, TaskListModel::StatusColumn));

        m.swapTasks(a, b);

        QCOMPARE(m.task(a), tasks.at(b));
        QCOMPARE(m.task(b), tasks.at(a));
        // The tooltip moves with its task.
        QCOMPARE(m.index(a, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("tip %1").arg(b));
        QCOMPARE(followA.row(), b);
        QCOMPARE(followA.column(), int(TaskListModel::StatusColumn));
        // The rows not involved stay where they were.
        for (int i = 0; i < 4; ++i) {
            if (i != a && i != b)
                QCOMPARE(m.task(i), tasks.at(i));
        }
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTaskListModel)
#include "tst_tasklistmodel.moc"
