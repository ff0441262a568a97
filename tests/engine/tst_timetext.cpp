/*
 * Tests both directions of the conversion between seconds and hours:minutes:seconds text, and the
 * half-to-even rounding helper, as QtTest data-driven cases. Each _data slot adds rows that QtTest
 * runs one by one through the slot of the same name, where QFETCH reads the row's columns. A new
 * case therefore needs only a new row. The round-trip slot checks that each whole number of
 * seconds comes back unchanged when written as text and read again.
 */
#include "engine/TimeText.h"

#include <QTest>

#include <limits>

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
        // 83.25 s is 832.5 tenths, a tie between 832 and 833; it goes to the even 832, so the text
        // ends in .2 and not .3.
        QTest::newRow("tie goes to even") << 83.25 << "00:01:23.2";
        // 837.5 tenths also ties, and here the even neighbour is 838, so this case rounds up to
        // .8.
        QTest::newRow("three quarters round up") << 83.75 << "00:01:23.8";
        QTest::newRow("one hundred hours") << 360000.0 << "100:00:00";
        // Negative input is not refused: the sign lands on the seconds field. The negative seconds
        // row below shows that textToSeconds refuses this text.
        QTest::newRow("minus one") << -1.0 << "00:00:-01";
        // 1.96 rounds to 20 tenths, which carries into a whole 2 seconds. A tenth of zero is left
        // out of the text, as in the zero row.
        QTest::newRow("tenths carry into seconds") << 1.96 << "00:00:02";
        QTest::newRow("tenths carry into minutes") << 59.96 << "00:01:00";
        QTest::newRow("half a second") << 2.5 << "00:00:02.5";
        // 99999999 h is 359999996400 s, and 59:59.9 adds 3599.9. The largest hour count row below
        // reads this text back to the same value.
        QTest::newRow("largest time, tenths exact") << 359999999999.9 << "99999999:59:59.9";
        // Beyond it a text would read back as another time, or not at all:
        // these give the empty text, which is not a time either.
        QTest::newRow("an absurd hour count") << 99999999999990.0 * 3600 << "";
        QTest::newRow("past the whole-number range") << 1e300 << "";
        QTest::newRow("far below") << -1e19 << "";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void secondsToText()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(secondsToTimeText(seconds), text);
    }

    void textToSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::newRow("encoder length") << "00:01:23.45" << 83.45;
        QTest::newRow("single digits") << "1:2:3" << 3723.0;
        QTest::newRow("own zero") << "00:00:00.0" << 0.0;
        // Each rejected text in this table yields -1.0.
        QTest::newRow("one colon") << "01:30" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
        QTest::newRow("letters") << "a:b:c" << -1.0;
        QTest::newRow("seconds begin with dot") << "00:00:.5" << -1.0;
        QTest::newRow("three colons") << "0:0:1:2" << -1.0;
        QTest::newRow("negative seconds") << "00:00:-1" << -1.0;
        QTest::newRow("blank inside") << "00:00: 1" << -1.0;
        QTest::newRow("hours beyond a day") << "100:00:00" << 360000.0;
        QTest::newRow("comma is not a decimal point") << "00:00:01,5" << -1.0;
        QTest::newRow("largest hour count") << "99999999:59:59.9" << 359999999999.9;
        // One hour past the eight-digit limit is refused, although a double holds this value
        // exactly.
        QTest::newRow("an hour more") << "100000000:00:00" << -1.0;
        QTest::newRow("an absurd hour count") << "99999999999990:00:00" << -1.0;
        QTest::newRow("absurd minutes") << "0:99999999999999999999:00" << -1.0;
        QTest::newRow("absurd seconds") << "0:0:99999999999999999999" << -1.0;
        QTest::newRow("more hour digits than a double holds") << QString(400, QLatin1Char('9')) + ":00:00" << -1.0;
        QTest::newRow("absurd negative hours") << "-99999999999990:00:00" << -1.0;
    }
    void textToSeconds()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QCOMPARE(timeTextToSeconds(text), seconds);
    }

    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("tie down to even") << 2.5 << qint64(2);
        // -3.5 lies between -4 and -3; the tie goes to the even -4, not toward zero.
        QTest::newRow("tie up to even") << -3.5 << qint64(-4);
        // Values outside qint64 clamp to its limits rather than wrapping, and NaN gives 0.
        QTest::newRow("beyond the range holds at its top") << 1e300 << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond the range holds at its bottom") << -1e300 << std::numeric_limits<qint64>::min();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    }
    void roundsHalfToEven()
    {
        QFETCH(double, x);
        QFETCH(qint64, rounded);
        QCOMPARE(qint64(roundHalfEven(x)), rounded);
    }

    void wholeSecondsRoundTrip()
    {
        // Steps of 997 give 402 values from 0 to 399797 s, about 111 hours. This reaches past the
        // three-digit hour counts.
        for (int x = 0; x < 400000; x += 997)
            QCOMPARE(timeTextToSeconds(secondsToTimeText(x)), double(x));
    }
};

QTEST_GUILESS_MAIN(TestTimeText)
#include "tst_timetext.moc"
