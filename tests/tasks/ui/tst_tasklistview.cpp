// The task list as the user sees it: names with their folder in a tooltip,
// cut texts told whole, and rows dragged to a new place.
#include "tasks/TaskListModel.h"
#include "tasks/ui/TaskListView.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTest>

#include <memory>

namespace {

struct List
{
    TaskListModel model;
    TaskListView view{&model};

    explicit List(const QStringList &inputs)
    {
        for (const QString &input : inputs)
            model.appendTask(input);
        view.resize(560, 300);
        view.show();
    }
    QModelIndex Cell(int row, int column) const { return model.index(row, column); }
    // Where the line stood while the last drag was over the list.
    int lineWhileOver = -1;
    // Drops data at the middle of row (the row count: below the last row),
    // a little above or below its middle.
    bool Drop(QMimeData *data, int row, bool upperHalf)
    {
        QPoint at;
        if (row < model.taskCount()) {
            const QRect rect = view.visualRect(Cell(row, 0));
            at = QPoint(rect.center().x(), rect.center().y() + (upperHalf ? -2 : 2));
        } else {
            at = QPoint(10, view.viewport()->height() - 3);
        }
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        lineWhileOver = view.dropLineRow();
        QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        return drop.isAccepted();
    }
};

} // namespace

class TestTaskListView final : public QObject
{
    Q_OBJECT
private slots:
    // The Input File cell shows the file's name; the folder is in its
    // tooltip, over the stream facts or the reason it failed.
    void inputCell_showsTheNameAndTellsTheFolder()
    {
        List list({QStringLiteral("/home/user/Videos/holiday/two audio.mkv")});
        QStyleOptionViewItem option;
        option.initFrom(&list.view);
        // The cell wants room for the name, not for the whole path.
        const QFontMetrics metrics(list.view.font());
        const int wanted = list.view.itemDelegate()->sizeHint(option, list.Cell(0, 0)).width();
        QVERIFY2(wanted >= metrics.horizontalAdvance(QStringLiteral("two audio.mkv"))
                     && wanted < metrics.horizontalAdvance(QStringLiteral("/home/user/Videos/holiday/two audio.mkv")),
                 qPrintable(QString::number(wanted)));
        QCOMPARE(list.view.toolTipText(list.Cell(0, 0)), QDir::toNativeSeparators("/home/user/Videos/holiday/two audio.mkv"));
        list.model.setStatus(list.model.taskId(0), TaskStatus::Failed, QStringLiteral("Invalid data found"));
        QCOMPARE(list.view.toolTipText(list.Cell(0, 0)),
                 QStringLiteral("/home/user/Videos/holiday/two audio.mkv\nInvalid data found"));
    }

    // A cell too narrow for its text tells the whole text on hover; one
    // that shows whole needs no tooltip.
    void cutText_isToldWhole()
    {
        List list({QStringLiteral("/v/a.mkv"), QStringLiteral("/v/b.mkv")});
        Task task = list.model.task(0);
        task.frameSize = QStringLiteral("1920x1080");
        list.model.updateTask(task);
        task = list.model.task(1);
        task.frameSize = QStringLiteral("15360x8640 on a very wide wall");
        list.model.updateTask(task);
        QCOMPARE(list.view.toolTipText(list.Cell(0, TaskListModel::SizeColumn)), QString());
        QCOMPARE(list.view.toolTipText(list.Cell(1, TaskListModel::SizeColumn)), QStringLiteral("15360x8640 on a very wide wall"));
        // The row's own tooltip follows the whole text.
        list.model.setStatus(task.id, TaskStatus::CompleteWithWarnings, QStringLiteral("Packet corrupt"));
        QCOMPARE(list.view.toolTipText(list.Cell(1, TaskListModel::SizeColumn)),
                 QStringLiteral("15360x8640 on a very wide wall\nPacket corrupt"));
        // Every status fits its column, the longest one too.
        const QString status = list.Cell(1, TaskListModel::StatusColumn).data().toString();
        QVERIFY(list.view.fontMetrics().horizontalAdvance(status) < list.view.columnWidth(TaskListModel::StatusColumn));
    }

    // A drag of the list's own rows names where they go; files or rows of
    // another list are not the list's to take.
    void dragWithinTheList_saysWhereTheRowsGo_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("upperHalf");
        QTest::addColumn<int>("beforeRow");
        QTest::newRow("upper half of the first row") << 0 << true << 0;
        QTest::newRow("lower half of the first row") << 0 << false << 1;
        QTest::newRow("upper half of the last row") << 3 << true << 3;
        QTest::newRow("below the rows") << 4 << false << 4;
    }
    void dragWithinTheList_saysWhereTheRowsGo()
    {
        QFETCH(int, row);
        QFETCH(bool, upperHalf);
        QFETCH(int, beforeRow);
        List list({"/v/a.mkv", "/v/b.mkv", "/v/c.mkv", "/v/d.mkv"});
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.selectRows({1, 2});
        QSignalSpy dragged(&list.view, &TaskListView::rowsDragged);
        std::unique_ptr<QMimeData> data(list.view.dragData());
        QVERIFY(list.Drop(data.get(), row, upperHalf));
        QCOMPARE(dragged.count(), 1);
        QCOMPARE(dragged.first().at(0).value<QList<int>>(), QList<int>({1, 2}));
        QCOMPARE(dragged.first().at(1).toInt(), beforeRow);
        // A line showed where they would go, and went with the drop.
        QCOMPARE(list.lineWhileOver, beforeRow);
        QCOMPARE(list.view.dropLineRow(), -1);
        // The view itself moves nothing: the window decides.
        QCOMPARE(list.model.task(1).inputPath, QStringLiteral("/v/b.mkv"));

        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/e.mkv"))});
        QVERIFY(!list.Drop(&files, row, upperHalf));
        List other({"/v/x.mkv"});
        std::unique_ptr<QMimeData> foreign(other.view.dragData());
        QVERIFY(!list.Drop(foreign.get(), row, upperHalf));
        QCOMPARE(dragged.count(), 1);
    }
};

QTEST_MAIN(TestTaskListView)
#include "tst_tasklistview.moc"
