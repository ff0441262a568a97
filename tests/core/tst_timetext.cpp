/*
 * Table-driven checks of the two time-text converters: SecondsToTimeText writes seconds as
 * two-digit hours, minutes and seconds, with hours widening past 99 and at most one decimal.
 * TimeTextToSeconds reads such text back and gives -1 for anything it rejects, and a final loop
 * checks that whole seconds survive the round trip.
 */
#include "engine/TimeText.h"

#include <QTest>

class TestTimeText final : public QObject
{
    Q_OBJECT
private slots:
    void secondsToText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "00:00:00";
        QTest::newRow("hours minutes seconds") << 3725.0 << "01:02:05";
        // 83.25 is exact in binary, so the tenths stand on a true tie and the even digit 2 is
        // kept.
        QTest::newRow("tie goes to even") << 83.25 << "00:01:23.2";
        QTest::newRow("three quarters round up") << 83.75 << "00:01:23.8";
        QTest::newRow("one hundred hours") << 360000.0 << "100:00:00";
        QTest::newRow("minus one") << -1.0 << "00:00:-01";
        // 1.96 rounds to 20 tenths, which carries into a whole second, and a whole result shows no
        // decimal.
        QTest::newRow("tenths carry into seconds") << 1.96 << "00:00:02";
        QTest::newRow("tenths carry into minutes") << 59.96 << "00:01:00";
        QTest::newRow("half a second") << 2.5 << "00:00:02.5";
    }
    void secondsToText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(SecondsToTimeText(seconds), text);
    }

    void textToSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::newRow("encoder length") << "00:01:23.45" << 83.45;
        QTest::newRow("single digits") << "1:2:3" << 3723.0;
        QTest::newRow("own zero") << "00:00:00.0" << 0.0;
        // Only text with exactly two colons parses; this and every other rejected row below give
        // -1.
        QTest::newRow("one colon") << "01:30" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "a:b:c" << -1.0;
        QTest::newRow("seconds begin with dot") << "00:00:.5" << -1.0;
        QTest::newRow("three colons") << "0:0:1:2" << -1.0;
        QTest::newRow("negative seconds") << "00:00:-1" << -1.0;
        QTest::newRow("blank inside") << "00:00: 1" << -1.0;
        QTest::newRow("hours beyond a day") << "100:00:00" << 360000.0;
        QTest::newRow("comma is not a decimal point") << "00:00:01,5" << -1.0;
    }
    void textToSeconds()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QCOMPARE(TimeTextToSeconds(text), seconds);
    }

    void wholeSecondsRoundTrip()
    {
        // Steps of 997 up to 400000 s pass 100 hours, so three-digit hours round-trip too.
        for (int x = 0; x < 400000; x += 997)
            QCOMPARE(TimeTextToSeconds(SecondsToTimeText(x)), double(x));
    }
};

QTEST_GUILESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
