/*
 * Tests TaskListModel, an item model with one task record per row in 11 columns, from the input
 * file to the end time. ReadTask and WriteTask take a row, a selector and a record: -2 means every
 * field, -1 the input file, and 0 to 9 each pick one column, with the length at 0 and the end time
 * at 9. On reading, the seconds fields are worked out from the time texts. Further tests cover
 * headers, tooltips, task ids that follow their rows, input lookup, removal and swapping, mostly
 * under QAbstractItemModelTester, which checks the model's signals and indexes.
 */
#include "tasks/TaskListModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

namespace {

// A record whose every text is distinct and whose times parse, so a field
// landing in the wrong place shows.
ltvItemData Sample(const QString &input)
{
    // The times parse to 83.45, 0, 83.46, 40, 10.5 and 50.5 seconds, the values
    // readTask_bySelector expects.
    ltvItemData r;
    r.InputFile = input;
    r.Length = QStringLiteral("00:01:23.45");
    r.Size = QStringLiteral(" 320x240");
    r.Status = QStringLiteral("OK");
    r.NewFilename = QStringLiteral("name-") + input;
    r.NewExt = QStringLiteral(".flv");
    r.FullStart = QStringLiteral("00:00:00.0");
    r.FullEnd = QStringLiteral("00:01:23.46");
    r.ClipLength = QStringLiteral("00:00:40");
    r.StartTime = QStringLiteral("00:00:10.5");
    r.EndTime = QStringLiteral("00:00:50.5");
    return r;
}

// A record whose texts and seconds are all marked as untouched.
ltvItemData Untouched()
{
    // Seven is no seconds value that any Sample time gives, so a field a read did not fill still
    // shows 7.
    ltvItemData r;
    for (QString *f : {&r.InputFile, &r.Length, &r.Size, &r.Status, &r.NewFilename, &r.NewExt, &r.FullStart,
                       &r.FullEnd, &r.ClipLength, &r.StartTime, &r.EndTime})
        *f = QStringLiteral("untouched");
    r.LengthSec = r.FullStartSec = r.FullEndSec = r.ClipLengthSec = r.StartSec = r.EndSec = 7;
    return r;
}

QStringList Texts(const ltvItemData &r)
{
    // Listed in column order, so position c here is column c of the model.
    return {r.InputFile, r.Length, r.Size, r.Status, r.NewFilename, r.NewExt,
            r.FullStart, r.FullEnd, r.ClipLength, r.StartTime, r.EndTime};
}

QList<double> Seconds(const ltvItemData &r)
{
    // The order the selector table's seconds positions use: length, full start, full end, clip
    // length, start, end.
    return {r.LengthSec, r.FullStartSec, r.FullEndSec, r.ClipLengthSec, r.StartSec, r.EndSec};
}

QStringList Inputs(const TaskListModel &m)
{
    // Reads the shown input file of each row, top to bottom.
    QStringList out;
    for (int i = 0; i < m.TaskCount(); ++i)
        out << m.index(i, TaskListModel::ColInputFile).data().toString();
    return out;
}

} // namespace

class TestTaskListModel final : public QObject
{
    Q_OBJECT
private slots:
    void readTask_bySelector_data()
    {
        // Which texts (by column) and which seconds fields (by position in
        // Seconds()) a read fills.
        QTest::addColumn<int>("selector");
        QTest::addColumn<QList<int>>("texts");
        QTest::addColumn<QList<int>>("seconds");
        // Selector s fills column s + 1; only the six time columns also fill seconds, and
        // out-of-range selectors such as -3 and 10 fill nothing.
        QTest::newRow("-2 everything") << -2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
                                       << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("-1 input file") << -1 << QList<int>{0} << QList<int>{};
        QTest::newRow("0 length") << 0 << QList<int>{1} << QList<int>{0};
        QTest::newRow("1 size") << 1 << QList<int>{2} << QList<int>{};
        QTest::newRow("2 status") << 2 << QList<int>{3} << QList<int>{};
        QTest::newRow("3 new name") << 3 << QList<int>{4} << QList<int>{};
        QTest::newRow("4 new ext keeps every seconds field") << 4 << QList<int>{5} << QList<int>{};
        QTest::newRow("5 full start") << 5 << QList<int>{6} << QList<int>{1};
        QTest::newRow("6 full end") << 6 << QList<int>{7} << QList<int>{2};
        QTest::newRow("7 clip length") << 7 << QList<int>{8} << QList<int>{3};
        QTest::newRow("8 start") << 8 << QList<int>{9} << QList<int>{4};
        QTest::newRow("9 end") << 9 << QList<int>{10} << QList<int>{5};
        QTest::newRow("-3 nothing") << -3 << QList<int>{} << QList<int>{};
        QTest::newRow("10 nothing") << 10 << QList<int>{} << QList<int>{};
    }
    void readTask_bySelector()
    {
        QFETCH(int, selector);
        QFETCH(QList<int>, texts);
        QFETCH(QList<int>, seconds);
        TaskListModel m;
        const ltvItemData stored = Sample(QStringLiteral("/v/a.avi"));
        // AppendTask answers the new row, which WriteTask then fills whole.
        m.WriteTask(m.AppendTask(stored.InputFile), -2, stored);

        ltvItemData r = Untouched();
        m.ReadTask(0, selector, r);

        const QStringList storedTexts = Texts(stored);
        const QList<double> storedSeconds = {83.45, 0, 83.46, 40, 10.5, 50.5};
        for (int c = 0; c < TaskListModel::ColumnCount; ++c)
            QCOMPARE(Texts(r).at(c), texts.contains(c) ? storedTexts.at(c) : QStringLiteral("untouched"));
        for (int k = 0; k < 6; ++k)
            QCOMPARE(Seconds(r).at(k), seconds.contains(k) ? storedSeconds.at(k) : 7.0);
    }

    // Writing with -1 replaces the input file; a selector past the columns writes nothing.
    void writeTask_bySelector_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("-2 everything") << -2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("-1 caption") << -1 << QList<int>{0};
        QTest::newRow("2 status") << 2 << QList<int>{3};
        QTest::newRow("4 new ext") << 4 << QList<int>{5};
        QTest::newRow("9 end") << 9 << QList<int>{10};
        QTest::newRow("11 nothing") << 11 << QList<int>{};
    }
    void writeTask_bySelector()
    {
        QFETCH(int, selector);
        QFETCH(QList<int>, columns);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const ltvItemData before = Sample(QStringLiteral("/v/a.avi"));
        m.WriteTask(m.AppendTask(before.InputFile), -2, before);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

        const ltvItemData written = Untouched();
        m.WriteTask(0, selector, written);

        ltvItemData after;
        m.ReadTask(0, -2, after);
        for (int c = 0; c < TaskListModel::ColumnCount; ++c) {
            QCOMPARE(Texts(after).at(c), columns.contains(c) ? QStringLiteral("untouched") : Texts(before).at(c));
            // What the view shows must equal what ReadTask answers, column by column.
            QCOMPARE(m.index(0, c).data().toString(), Texts(after).at(c));
        }
        if (columns.isEmpty()) {
            // A write that changes nothing must not signal.
            QCOMPARE(changed.count(), 0);
        } else {
            // One write gives one dataChanged, from its first column to its last; for -2 that is 0
            // to 10.
            QCOMPARE(changed.count(), 1);
            QCOMPARE(changed.at(0).at(0).toModelIndex().column(), columns.first());
            QCOMPARE(changed.at(0).at(1).toModelIndex().column(), columns.last());
        }
    }

    // The seconds values passed in are ignored; on reading they come from the texts, so "00:00:10"
    // gives 10 while text that is not a time, or an empty one, gives -1.
    void secondsAreDerivedNotStored()
    {
        TaskListModel m;
        ltvItemData r;
        r.Length = QStringLiteral("00:00:10");
        r.LengthSec = 999;
        r.StartTime = QStringLiteral("not a time");
        r.StartSec = 999;
        m.WriteTask(m.AppendTask(QStringLiteral("/v/a.avi")), -2, r);
        ltvItemData back;
        m.ReadTask(0, -2, back);
        QCOMPARE(back.LengthSec, 10.0);
        QCOMPARE(back.StartSec, -1.0);
        QCOMPARE(back.EndSec, -1.0); // empty
    }

    void missingRow_isLeftAlone()
    {
        TaskListModel m;
        m.AppendTask(QStringLiteral("/v/a.avi"));
        ltvItemData r = Untouched();
        // Rows past the end and negative rows are ignored on reading, so the record keeps every
        // field.
        m.ReadTask(1, -2, r);
        m.ReadTask(-1, -2, r);
        QCOMPARE(Texts(r), Texts(Untouched()));
        // Writing to a row that does not exist does not append one.
        m.WriteTask(1, -2, Sample(QStringLiteral("/v/b.avi")));
        QCOMPARE(m.TaskCount(), 1);
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/b.avi")));
    }

    void viewData()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.WriteTask(m.AppendTask(QStringLiteral("/v/a.avi")), -2, Sample(QStringLiteral("/v/a.avi")));
        QCOMPARE(m.columnCount(), 11);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Input File"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Length"));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
        QCOMPARE(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Status"));
        QCOMPARE(m.index(0, TaskListModel::ColSize).data().toString(), QStringLiteral(" 320x240"));
        QCOMPARE(m.index(0, TaskListModel::ColEndTime).data().toString(), QStringLiteral("00:00:50.5"));

        // A row has no tooltip until one is set; SetToolTip then signals once and the same text
        // shows on every column.
        QVERIFY(!m.index(0, 2).data(Qt::ToolTipRole).isValid());
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.SetToolTip(0, QStringLiteral("Invalid data found when processing input"));
        QCOMPARE(changed.count(), 1);
        for (int c = 0; c < m.columnCount(); ++c)
            QCOMPARE(m.index(0, c).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Invalid data found when processing input"));
        // Any column of the row gives the task's id through TaskIdRole.
        QCOMPARE(m.index(0, 5).data(TaskListModel::TaskIdRole).value<quint64>(), m.TaskId(0));
    }

    void ids_findTheirRowAndAreNeverReused()
    {
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // AppendTask answers the row it made; each id is non-zero and distinct.
        QCOMPARE(m.AppendTask(QStringLiteral("/v/a.avi")), 0);
        QCOMPARE(m.AppendTask(QStringLiteral("/v/b.avi")), 1);
        QCOMPARE(m.AppendTask(QStringLiteral("/v/c.avi")), 2);
        const quint64 a = m.TaskId(0), b = m.TaskId(1), c = m.TaskId(2);
        QVERIFY(a != 0 && a != b && b != c && a != c);

        // Ids follow their records through swaps and removals, and a removed task's id finds row
        // -1.
        m.SwapTasks(0, 2);
        QCOMPARE(m.RowOfTask(a), 2);
        QCOMPARE(m.RowOfTask(c), 0);
        m.RemoveTasks({1});
        QCOMPARE(m.RowOfTask(b), -1);
        QCOMPARE(m.RowOfTask(a), 1);

        m.ClearTasks();
        QCOMPARE(m.RowOfTask(a), -1);
        m.AppendTask(QStringLiteral("/v/a.avi"));
        // Ids are not handed out again, even after ClearTasks.
        QVERIFY(m.TaskId(0) != a && m.TaskId(0) != b && m.TaskId(0) != c);
        // A row that does not exist has id 0.
        QCOMPARE(m.TaskId(5), quint64(0));
    }

    void containsInput_exactTextOfRowsStillBeingFilled()
    {
        TaskListModel m;
        // The input is matched right after AppendTask, before any WriteTask fills the record.
        m.AppendTask(QStringLiteral("/v/Clip.avi")); // no fields written yet, as while it is probed
        m.AppendTask(QStringLiteral("/v/other.avi"));
        QVERIFY(m.ContainsInput(QStringLiteral("/v/Clip.avi")));
        // Matching is exact: case counts and blanks are not trimmed.
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/clip.avi")));
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/Clip.avi ")));

        // After removing row 0, "/v/other.avi" moves up to row 0, which the write below renames.
        m.RemoveTasks({0});
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/Clip.avi")));
        QVERIFY(m.ContainsInput(QStringLiteral("/v/other.avi")));

        // A caption rewritten through WriteTask is what the test sees.
        ltvItemData r;
        r.InputFile = QStringLiteral("/v/renamed.avi");
        m.WriteTask(0, -1, r);
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/other.avi")));
        QVERIFY(m.ContainsInput(QStringLiteral("/v/renamed.avi")));

        m.ClearTasks();
        QVERIFY(!m.ContainsInput(QStringLiteral("/v/renamed.avi")));
    }

    void removeTasks_data()
    {
        QTest::addColumn<QList<int>>("remove");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("nothing") << QList<int>{} << QStringList{"a", "b", "c", "d", "e"};
        // Rows are taken as a set: {3, 0, 3, 1} removes d, a and b once each, leaving c and e.
        QTest::newRow("unsorted with duplicates") << QList<int>{3, 0, 3, 1} << QStringList{"c", "e"};
        // Rows that do not exist are skipped; only row 2, c, goes.
        QTest::newRow("rows that do not exist") << QList<int>{-1, 5, 9, 2} << QStringList{"a", "b", "d", "e"};
        QTest::newRow("every row") << QList<int>{4, 3, 2, 1, 0} << QStringList{};
    }
    void removeTasks()
    {
        QFETCH(QList<int>, remove);
        QFETCH(QStringList, left);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (const char *name : {"a", "b", "c", "d", "e"}) {
            const QString input = QString::fromLatin1(name);
            m.WriteTask(m.AppendTask(input), -2, Sample(input));
        }
        m.RemoveTasks(remove);
        QCOMPARE(Inputs(m), left);
        // The new names must match the inputs left, so whole records move up with their rows.
        for (int i = 0; i < m.TaskCount(); ++i) {
            ltvItemData r;
            m.ReadTask(i, -2, r);
            QCOMPARE(r.NewFilename, QStringLiteral("name-") + left.at(i));
        }
    }

    void swapTasks_carriesEverything_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        // The order the two rows are given in does not matter.
        QTest::newRow("neighbours") << 1 << 2;
        QTest::newRow("neighbours given downwards") << 2 << 1;
        QTest::newRow("far apart") << 0 << 3;
    }
    void swapTasks_carriesEverything()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<ltvItemData> records;
        for (int i = 0; i < 4; ++i) {
            ltvItemData r = Sample(QStringLiteral("/v/%1.avi").arg(i));
            r.Status = QStringLiteral("Stop");
            r.StartTime = QStringLiteral("00:00:0%1").arg(i);
            records << r;
            m.WriteTask(m.AppendTask(r.InputFile), -2, r);
            // Each row gets its own tooltip to check that tooltips travel with their records.
            m.SetToolTip(i, QStringLiteral("tip %1").arg(i));
        }
        const quint64 idA = m.TaskId(a), idB = m.TaskId(b);
        // A persistent index on row a must follow that record to row b after the swap.
        const QPersistentModelIndex followA(m.index(a, TaskListModel::ColEndTime));

        m.SwapTasks(a, b);

        ltvItemData atA, atB;
        m.ReadTask(a, -2, atA);
        m.ReadTask(b, -2, atB);
        // The two records, ids and tooltips change places whole.
        QCOMPARE(Texts(atA), Texts(records.at(b)));
        QCOMPARE(Texts(atB), Texts(records.at(a)));
        QCOMPARE(m.TaskId(a), idB);
        QCOMPARE(m.TaskId(b), idA);
        QCOMPARE(m.ToolTip(a), QStringLiteral("tip %1").arg(b));
        QCOMPARE(m.ToolTip(b), QStringLiteral("tip %1").arg(a));
        QCOMPARE(followA.row(), b);
        QCOMPARE(followA.column(), int(TaskListModel::ColEndTime));
        // The rows not involved stay where they were.
        for (int i = 0; i < 4; ++i) {
            if (i != a && i != b)
                QCOMPARE(m.index(i, 0).data().toString(), records.at(i).InputFile);
        }
    }
};

QTEST_GUILESS_MAIN(TestTaskListModel)
#include "tst_tasklistmodel.moc"
