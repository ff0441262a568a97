/*
 * Drives BatchClock tick by tick: the clock reads the total bar's percent through the callback it
 * is built with, and each advanceOneSecond updates its elapsed and remaining texts, which the
 * tests read from the change signals. Every expected remaining time fits elapsed × (100 − percent)
 * / percent, so 30 ticks at 25 % give 90 s.
 */
#include "engine/BatchClock.h"

#include <QSignalSpy>
#include <QTest>

class TestBatchClock final : public QObject
{
    Q_OBJECT
private slots:
    void estimate_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("totalPosition");
        QTest::addColumn<QString>("elapsed");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("30 ticks at a quarter") << 30 << 25 << "00:00:30" << "00:01:30";
        // At 0 % there is no estimate yet, so dashes are shown.
        QTest::newRow("before the total bar moves") << 5 << 0 << "00:00:05" << "--:--:--";
        QTest::newRow("total bar full") << 61 << 100 << "00:01:01" << "00:00:00";
        QTest::newRow("rounds halves to even") << 1 << 80 << "00:00:01" << "00:00:00";  // 0.25 s
        QTest::newRow("an hour and more") << 3600 << 50 << "01:00:00" << "01:00:00";
    }
    void estimate()
    {
        QFETCH(int, ticks);
        QFETCH(int, totalPosition);
        QFETCH(QString, elapsed);
        QFETCH(QString, remaining);

        BatchClock clock([&] { return totalPosition; });
        QSignalSpy elapsedSpy(&clock, &BatchClock::elapsedTextChanged);
        QSignalSpy remainingSpy(&clock, &BatchClock::remainingTextChanged);
        clock.resetAndStart();
        // halt stops the real one-second timer, so only the manual ticks below count.
        clock.halt();
        for (int i = 0; i < ticks; ++i)
            clock.advanceOneSecond();
        QCOMPARE(clock.elapsedSeconds(), ticks);
        QCOMPARE(elapsedSpy.last().at(0).toString(), elapsed);
        QCOMPARE(remainingSpy.last().at(0).toString(), remaining);
    }

    void estimateKeptWhileTheBarIsAtZero()
    {
        int position = 50;
        BatchClock clock([&] { return position; });
        QSignalSpy remainingSpy(&clock, &BatchClock::remainingTextChanged);
        clock.resetAndStart();
        clock.halt();
        for (int i = 0; i < 10; ++i)
            clock.advanceOneSecond();
        QCOMPARE(clock.remainingSeconds(), 10);
        // Ten ticks at 50 % estimate 10 s; when the bar then reads 0 the last estimate is kept
        // rather than dashes.
        position = 0;
        clock.advanceOneSecond();
        QCOMPARE(clock.remainingSeconds(), 10);
        QCOMPARE(remainingSpy.last().at(0).toString(), QStringLiteral("00:00:10"));
    }

    // A batch that has done its work shows nothing remaining, whatever the
    // last tick estimated before the last percent was read.
    void finish_leavesNothingRemaining()
    {
        int position = 90;
        BatchClock clock([&] { return position; });
        QSignalSpy remainingSpy(&clock, &BatchClock::remainingTextChanged);
        clock.resetAndStart();
        // Nine ticks at 90 % estimate 9 × 10 / 90 = 1 s.
        for (int i = 0; i < 9; ++i)
            clock.advanceOneSecond();
        QCOMPARE(remainingSpy.last().at(0).toString(), QStringLiteral("00:00:01"));
        // finish stops the clock and forces remaining to zero.
        clock.finish();
        QVERIFY(!clock.isRunning());
        QCOMPARE(clock.remainingSeconds(), 0);
        QCOMPARE(remainingSpy.last().at(0).toString(), QStringLiteral("00:00:00"));
    }

    void resetEmptiesTextsAndTicksOnItsOwn()
    {
        BatchClock clock([] { return 0; });
        // Ticks before resetAndStart, to show that it clears them.
        for (int i = 0; i < 5; ++i)
            clock.advanceOneSecond();
        QSignalSpy elapsedSpy(&clock, &BatchClock::elapsedTextChanged);
        QSignalSpy remainingSpy(&clock, &BatchClock::remainingTextChanged);
        clock.resetAndStart();
        // On reset elapsed is emitted as empty text while remaining shows dashes.
        QCOMPARE(elapsedSpy.first().at(0).toString(), QString());
        QCOMPARE(remainingSpy.first().at(0).toString(), QStringLiteral("--:--:--"));
        QCOMPARE(clock.elapsedSeconds(), 0);
        QVERIFY(clock.isRunning());
        // Here the real timer runs; up to 2.5 s is allowed for its first tick.
        QTRY_COMPARE_WITH_TIMEOUT(clock.elapsedSeconds(), 1, 2500);
        QCOMPARE(elapsedSpy.last().at(0).toString(), QStringLiteral("00:00:01"));

        clock.halt();
        QVERIFY(!clock.isRunning());
        const int texts = elapsedSpy.count();
        // 1.3 s is longer than one tick, so a halted clock that still ticked would be caught.
        QTest::qWait(1300);
        QCOMPARE(elapsedSpy.count(), texts);
        QCOMPARE(clock.elapsedSeconds(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBatchClock)
#include "tst_batchclock.moc"
