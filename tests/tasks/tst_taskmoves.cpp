/*
 * Tests moveTasksUp and moveTasksDown on a model of single-letter tasks. The selection is given as
 * one flag per row, the selected rows move one step, and each function returns the selection after
 * the move. Order and FlagText turn the model and the returned flags back into short strings for
 * comparison.
 */
#include "tasks/TaskListModel.h"
#include "tasks/TaskMoves.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// Rows are named by letters; a selection is written as one '1' or '0' per row.
void Fill(TaskListModel &m, const QString &names)
{
    // Each letter becomes the input path of one task.
    for (QChar c : names)
        m.appendTask(QString(c));
}

QString Order(const TaskListModel &m)
{
    QString out;
    for (int i = 0; i < m.taskCount(); ++i)
        out += m.index(i, TaskListModel::InputColumn).data().toString();
    return out;
}

QList<bool> Flags(const QString &text)
{
    QList<bool> out;
    // Any character other than '1' counts as unselected.
    for (QChar c : text)
        out << (c == QLatin1Char('1'));
    return out;
}

QString FlagText(const QList<bool> &flags)
{
    QString out;
    for (bool f : flags)
        out += f ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestTaskMoves final : public QObject
{
    Q_OBJECT
private slots:
    void moves_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("selectedAfter");
        QTest::newRow("up: row 0 alone stays") << true << "10000" << "abcde" << "10000";
        QTest::newRow("down: last row alone stays") << false << "00001" << "abcde" << "00001";
        QTest::newRow("up: nothing selected") << true << "00000" << "abcde" << "00000";
        QTest::newRow("down: nothing selected") << false << "00000" << "abcde" << "00000";
        // b passes a, and a loses its selection: only row 0 is marked afterwards.
        QTest::newRow("up: rows 0 and 1 exchange, only row 0 stays selected")
            << true << "11000" << "bacde" << "10000";
        QTest::newRow("down: last two rows exchange, only the last stays selected")
            << false << "00011" << "abced" << "00001";
        QTest::newRow("up: rows 2 and 3 move as a block") << true << "00110" << "acdbe" << "01100";
        QTest::newRow("down: rows 1 and 2 move as a block") << false << "01100" << "adbce" << "00110";
        // From abcde with b, d and e selected, b passes a and d and e pass c, giving badec with
        // rows 0, 2 and 3 selected.
        QTest::newRow("up: scattered rows") << true << "01011" << "badec" << "10110";
        QTest::newRow("down: scattered rows") << false << "11010" << "cabed" << "01101";
        // Only two flags are given for five rows; the rows past them are unselected.
        QTest::newRow("up: missing flags count as unselected") << true << "01" << "bacde" << "10000";
    }
    void moves()
    {
        QFETCH(bool, up);
        QFETCH(QString, selected);
        QFETCH(QString, order);
        QFETCH(QString, selectedAfter);
        TaskListModel m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        Fill(m, QStringLiteral("abcde"));
        const QList<bool> after = up ? moveTasksUp(m, Flags(selected)) : moveTasksDown(m, Flags(selected));
        QCOMPARE(Order(m), order);
        QCOMPARE(FlagText(after), selectedAfter);
    }

    void moveUp_carriesEveryField()
    {
        TaskListModel m;
        Fill(m, QStringLiteral("abc"));
        Task t = m.task(2);
        t.status = TaskStatus::Complete;
        t.newName = QStringLiteral("renamed");
        t.newExt = QStringLiteral(".mp4");
        t.lengthSec = 60;
        t.startSec = 20;
        t.endSec = 50;
        m.updateTask(t);

        // c moves from row 2 to row 1, then, selected at row 1, to row 0.
        moveTasksUp(m, Flags(QStringLiteral("001")));
        moveTasksUp(m, Flags(QStringLiteral("010")));

        QCOMPARE(m.rowOfTask(t.id), 0);
        QCOMPARE(m.task(0), t);
        // clipLengthSec is end minus start: 50 - 20 = 30.
        QCOMPARE(m.task(0).clipLengthSec(), 30.0);
        const Task other = m.task(2);
        // b, pushed down to row 2, keeps its own input and name.
        QCOMPARE(other.inputPath, QStringLiteral("b"));
        QCOMPARE(other.newName, QStringLiteral("b"));
    }
};

QTEST_GUILESS_MAIN(TestTaskMoves)
#include "tst_taskmoves.moc"
