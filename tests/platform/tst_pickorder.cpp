/*
 * Checks, row by row, the order that pickedFilesInOrder gives to the files a dialog reports as
 * chosen, using the order in which the dialog made files current.
 */
#include "platform/PickOrder.h"

#include <QTest>

// The order in which files chosen together join the list.
class TestPickOrder final : public QObject
{
    Q_OBJECT
private slots:
    void pickedFilesInOrder_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("madeCurrent");
        QTest::addColumn<QStringList>("expected");
        // What a dialog reports need not be what was picked: Qt's own puts the
        // last picked first.
        QTest::newRow("each clicked in turn") << QStringList{"/v/c.mkv", "/v/a.mkv", "/v/b.mkv"}
                                              << QStringList{"/v/b.mkv", "/v/c.mkv", "/v/a.mkv"}
                                              << QStringList{"/v/b.mkv", "/v/c.mkv", "/v/a.mkv"};
        // With a made current at positions 0 and 2 and b at 1, a comes after b, so a file's last
        // time made current decides its place.
        QTest::newRow("one clicked twice counts where it was picked last")
            << QStringList{"/v/a.mkv", "/v/b.mkv"} << QStringList{"/v/a.mkv", "/v/b.mkv", "/v/a.mkv"}
            << QStringList{"/v/b.mkv", "/v/a.mkv"};
        // The output holds only the chosen files, so a, made current and then unchosen, is
        // dropped.
        QTest::newRow("one clicked away again is left out")
            << QStringList{"/v/b.mkv"} << QStringList{"/v/a.mkv", "/v/b.mkv"} << QStringList{"/v/b.mkv"};
        // Clip 2 was never made current, and the rows expect the list sorted by name without
        // regard to case, with digit runs compared as numbers, so 2 sorts before 10.
        QTest::newRow("a range: by name, numbers as numbers")
            << QStringList{"/v/clip 10.mkv", "/v/Clip 2.mkv", "/v/clip 1.mkv"} << QStringList{"/v/clip 1.mkv", "/v/clip 10.mkv"}
            << QStringList{"/v/clip 1.mkv", "/v/Clip 2.mkv", "/v/clip 10.mkv"};
        QTest::newRow("typed names, nothing made current")
            << QStringList{"/v/b.mkv", "/v/a.mkv"} << QStringList{} << QStringList{"/v/a.mkv", "/v/b.mkv"};
        // The same file name in two folders gives two entries, ordered by the whole path, /x
        // before /y.
        QTest::newRow("one name in two folders keeps both") << QStringList{"/y/a.mkv", "/x/a.mkv"} << QStringList{}
                                                            << QStringList{"/x/a.mkv", "/y/a.mkv"};
        // An empty choice gives an empty list, whatever was made current.
        QTest::newRow("nothing chosen") << QStringList{} << QStringList{"/v/a.mkv"} << QStringList{};
    }
    void pickedFilesInOrder()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, madeCurrent);
        QFETCH(QStringList, expected);
        // The global-scope qualifier calls the free function rather than this slot of the same
        // name.
        QCOMPARE(::pickedFilesInOrder(chosen, madeCurrent), expected);
    }
};

QTEST_GUILESS_MAIN(TestPickOrder)
#include "tst_pickorder.moc"
