/*
 * Checks how shareColumnWidths spreads a width change over four columns of 260, 90, 80 and 100.
 * Each expected width is the old one scaled by (530 + delta) / 530 and rounded, e.g. 260 × 630 /
 * 530 ≈ 309.06 → 309.
 */
#include "tasks/ColumnShares.h"

#include <QTest>

class TestTaskColumns final : public QObject
{
    Q_OBJECT
private slots:
    void shareWidthChange_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("no change") << 0 << QList<int>{260, 90, 80, 100};
        QTest::newRow("100 wider") << 100 << QList<int>{309, 107, 95, 119};
        QTest::newRow("10 wider, 81.5 goes to even") << 10 << QList<int>{265, 92, 82, 102};
        QTest::newRow("10 narrower, 78.5 goes to even") << -10 << QList<int>{255, 88, 78, 98};
    }
    void shareWidthChange()
    {
        QFETCH(int, delta);
        QFETCH(QList<int>, widths);
        QCOMPARE(shareColumnWidths({260, 90, 80, 100}, delta), widths);
    }
};

QTEST_GUILESS_MAIN(TestTaskColumns)
#include "tst_taskcolumns.moc"
