/*
 * Tests the progress arithmetic behind the two progress bars. ChunkReading pulls a seconds reading
 * from one chunk of encoder output. ProgressPercent turns a part and a whole into a whole percent,
 * held between 0 and 100, with ties going to even. BatchProgress combines them into a current-task
 * percent and a whole-batch percent. Calls go StartBatch with the batch's total seconds, then
 * StartTask with the clip seconds, ExamineChunk for each chunk and EndTask for each task. The rows
 * expect the first two chunks of a task to move nothing, and lengths of -1 or near zero to leave
 * both bars at 0.
 */
#include "engine/BatchProgress.h"

#include <QTest>

#include <limits>

using Steps = QList<QPair<int, int>>;  // (current, total) after each chunk

class TestBatchProgress final : public QObject
{
    Q_OBJECT
private slots:
    void reading_data()
    {
        QTest::addColumn<QByteArray>("chunk");
        QTest::addColumn<double>("seconds");  // -1: no reading
        QTest::newRow("time text as the encoder writes it")
            << QByteArray("frame=   50 fps=0.0 q=2.0 size=  68kB time=00:00:02.02 bitrate= 270.8kbits/s") << 2.02;
        QTest::newRow("plain decimal") << QByteArray("size=  12kB time=12.50 bitrate=1.0") << 12.5;
        QTest::newRow("any one separator") << QByteArray("time:7 ") << 7.0;
        // 1 hour plus 0.5 s gives 3600 + 0.5 = 3600.5.
        QTest::newRow("hours in the time text") << QByteArray("time=01:00:00.50 x") << 3600.5;
        // A reading counts only when a blank follows it. At the very end of a chunk it is not
        // taken.
        QTest::newRow("no blank after the reading") << QByteArray("time=00:00:02.02") << -1.0;
        QTest::newRow("not available") << QByteArray("time=N/A bitrate=N/A") << -1.0;
        QTest::newRow("decimal beginning with a dot") << QByteArray("time=.5 ") << -1.0;
        // Only the first "time" is looked at. Here it is inside "creation_time" and is followed by
        // blanks, so no number is read and the later reading is ignored.
        QTest::newRow("only the first time counts")
            << QByteArray("creation_time   : 2020 time=00:00:01.00 ") << -1.0;
        // With no "time" in the chunk, the number is read from the fifth character on: "abcd" is
        // skipped and 3.5 is read.
        QTest::newRow("without time from the fifth character") << QByteArray("abcd3.5 rest") << 3.5;
        QTest::newRow("empty chunk") << QByteArray() << -1.0;
    }
    void reading()
    {
        QFETCH(QByteArray, chunk);
        QFETCH(double, seconds);
        const auto reading = ChunkReading(chunk);
        QCOMPARE(reading.value_or(-1.0), seconds);
    }

    void percent_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<int>("percent");  // -1: cannot be worked out
        // 0.125 is 12.5%, which ties and goes to the even 12. 0.375 is 37.5%, which goes to 38.
        QTest::newRow("half to even, down") << 0.125 << 1.0 << 12;
        QTest::newRow("half to even, up") << 0.375 << 1.0 << 38;
        QTest::newRow("beyond the whole holds at 100") << 3.0 << 2.0 << 100;
        QTest::newRow("below zero holds at 0") << 1.0 << -1.0 << 0;
        // 1e300 / 1e-5 = 1e305 is still finite, so it is held at 100 rather than refused.
        QTest::newRow("huge but finite") << 1e300 << 1e-5 << 100;
        // 1/0 is infinite and 0/0 is not a number; neither gives a percent.
        QTest::newRow("infinite") << 1.0 << 0.0 << -1;
        QTest::newRow("not a number") << 0.0 << 0.0 << -1;
    }
    void percent()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(int, percent);
        QCOMPARE(ProgressPercent(part, whole).value_or(-1), percent);
    }

    // One task in a batch of 32 seconds, 16 of them done before it starts.
    void chunks_data()
    {
        QTest::addColumn<double>("clipLength");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<Steps>("steps");
        // Two 8 s tasks are done, 16 of 32 s, which is 50%. The two chunks with readings 5 and 6
        // are skipped. Reading 3 of 10 s gives 30%, and the total is (16+3)/32 = 59.375%, which
        // rounds to 59.
        QTest::newRow("first two chunks ignored")
            << 10.0 << QList<QByteArray>{"time=5 ", "time=6 ", "time=3 "}
            << Steps{{0, 50}, {0, 50}, {30, 59}};
        // Reading 5 gives 50%, and the total is 21/32 = 65.6%, which rounds to 66. The lower
        // reading 2 and the unreadable one leave both bars where they were.
        QTest::newRow("readings that go back do not move the bars")
            << 10.0 << QList<QByteArray>{"", "", "time=00:00:05.00 ", "time=00:00:02.00 ", "time=bad "}
            << Steps{{0, 50}, {0, 50}, {50, 66}, {50, 66}, {50, 66}};
        // 12.3 s is past the 10 s clip, so the current bar holds at 100. The total still uses the
        // raw reading: 28.3/32 = 88.4%, which rounds to 88.
        QTest::newRow("a reading beyond the clip is 100%")
            << 10.0 << QList<QByteArray>{"", "", "time=00:00:12.30 "} << Steps{{0, 50}, {0, 50}, {100, 88}};
        // A 0 s clip gives no current percent, so that bar stays at 0. The total still moves:
        // 20/32 = 62.5%, which ties and goes to 62.
        QTest::newRow("a clip of 0 s leaves the current bar")
            << 0.0 << QList<QByteArray>{"", "", "time=4 "} << Steps{{0, 50}, {0, 50}, {0, 62}};
        // On an 8 s clip, reading 1 gives 12.5%, which goes to 12, with a total of 17/32 = 53.
        // Reading 3 gives 37.5%, which goes to 38, with a total of 19/32 = 59.
        QTest::newRow("a tie goes to even")
            << 8.0 << QList<QByteArray>{"", "", "time=1 ", "time=3 "}
            << Steps{{0, 50}, {0, 50}, {12, 53}, {38, 59}};
    }
    void chunks()
    {
        QFETCH(double, clipLength);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(Steps, steps);

        BatchProgress progress;
        progress.StartBatch(32);
        progress.StartTask(8);
        // The first argument says whether the task converted, the second whether it is the batch's
        // last task, as endOfTasks shows.
        progress.EndTask(true, false);
        progress.StartTask(8);
        progress.EndTask(false, false);  // a failed task counts as done as well
        // 16 of 32 s gives 50%. EndTask set the current bar back to 0.
        QCOMPARE(progress.TotalPercent(), 50);
        QCOMPARE(progress.CurrentPercent(), 0);
        progress.StartTask(clipLength);
        Steps seen;
        for (const QByteArray &chunk : chunks) {
            progress.ExamineChunk(chunk);
            seen.append({progress.CurrentPercent(), progress.TotalPercent()});
        }
        QCOMPARE(seen, steps);
    }

    void endOfTasks()
    {
        BatchProgress progress;
        progress.StartBatch(3);
        progress.StartTask(1);
        for (const char *chunk : {"", "", "time=0.5 "})
            progress.ExamineChunk(chunk);
        // A reading of 0.5 s on a 1 s task gives 50%.
        QCOMPARE(progress.CurrentPercent(), 50);
        progress.EndTask(true, false);
        QCOMPARE(progress.CurrentPercent(), 0);
        // Ending a task that is not the last clears the current bar. The total is 1/3 s = 33.3%,
        // which rounds to 33.
        QCOMPARE(progress.TotalPercent(), 33);

        // A failed last task leaves its bar; its seconds still complete the total.
        progress.StartTask(2);
        for (const char *chunk : {"", "", "time=0.5 "})
            progress.ExamineChunk(chunk);
        progress.EndTask(false, true);
        // A failed last task keeps 0.5/2 = 25%. The batch total still reaches 100.
        QCOMPARE(progress.CurrentPercent(), 25);
        QCOMPARE(progress.TotalPercent(), 100);

        // A converted last task fills its bar, whatever its last reading said.
        progress.StartBatch(2);
        progress.StartTask(2);
        for (const char *chunk : {"", "", "time=1.9 "})
            progress.ExamineChunk(chunk);
        progress.EndTask(true, true);
        // The last reading was 1.9/2 = 95%, but a converted last task sets the bar to 100.
        QCOMPARE(progress.CurrentPercent(), 100);
        QCOMPARE(progress.TotalPercent(), 100);
    }

    void unreadableLengths()
    {
        // Lengths that did not parse are -1; the bars hold at their ends and
        // nothing divides into a crash.
        BatchProgress progress;
        progress.StartBatch(-1);
        progress.StartTask(-1);
        for (const char *chunk : {"", "", "time=3 "})
            progress.ExamineChunk(chunk);
        // The -1 lengths give no percent, so both bars stay at 0 instead of going negative.
        QCOMPARE(progress.CurrentPercent(), 0);
        QCOMPARE(progress.TotalPercent(), 0);
        progress.StartBatch(0);
        // 1.5 divided by the smallest positive double is infinite, so the current bar stays at 0.
        // A 0 s batch leaves the total at 0 as well.
        progress.StartTask(std::numeric_limits<double>::denorm_min());
        for (const char *chunk : {"", "", "time=1.5 "})
            progress.ExamineChunk(chunk);
        QCOMPARE(progress.CurrentPercent(), 0);
        QCOMPARE(progress.TotalPercent(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchProgress)
#include "tst_batchprogress.moc"
