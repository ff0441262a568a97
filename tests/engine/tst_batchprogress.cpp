/*
 * Checks the progress arithmetic without running an encoder. timeFieldSeconds reads the time field
 * from one line of output. EncoderOutputLines cuts raw reads into whole lines and carries any
 * unfinished piece over to the next read. progressPercent turns a ratio into a rounded percentage
 * held between 0 and 100. BatchProgress combines these for a whole batch, and its cases call
 * startBatch, then startTask, examineChunk for each read and endTask, checking currentPercent and
 * totalPercent along the way.
 */
#include "engine/BatchProgress.h"

#include <QTest>

#include <limits>

using Steps = QList<QPair<int, int>>;  // (current, total) after each chunk

class TestBatchProgress final : public QObject
{
    Q_OBJECT
private slots:
    // A reading is the field named exactly time, then '=', optional blanks, and either hh:mm:ss.xx
    // or a plain decimal. For example, 01:00:00.50 gives 3600 + 0.5 = 3600.5. The rows expecting
    // -1 show what gives no value: another separator, N/A, a leading dot, a sign anywhere, an hour
    // count too large, or no time field at all.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<double>("seconds");  // -1: no reading
        QTest::newRow("time text as the encoder writes it")
            << QByteArray("frame=   50 fps=0.0 q=2.0 size=  68kB time=00:00:02.02 bitrate= 270.8kbits/s") << 2.02;
        QTest::newRow("plain decimal") << QByteArray("size=  12kB time=12.50 bitrate=1.0") << 12.5;
        QTest::newRow("the field at the line's end") << QByteArray("frame=1 time=00:00:02.02") << 2.02;
        QTest::newRow("at the line's start") << QByteArray("time=01:00:00.50 x") << 3600.5;
        QTest::newRow("blanks after the sign") << QByteArray("time=  4.5 speed=1x") << 4.5;
        // creation_time also ends in time=, so a match must start the field; its 9 s is skipped
        // and the real field's 1 s is read.
        QTest::newRow("another field ending in time")
            << QByteArray("creation_time=00:00:09.00 time=00:00:01.00 ") << 1.0;
        QTest::newRow("another separator") << QByteArray("time:7 ") << -1.0;
        QTest::newRow("not available") << QByteArray("time=N/A bitrate=N/A") << -1.0;
        QTest::newRow("decimal beginning with a dot") << QByteArray("time=.5 ") << -1.0;
        QTest::newRow("before the start") << QByteArray("time=-00:00:00.04 ") << -1.0;
        QTest::newRow("a signed field inside") << QByteArray("time=00:01:-70 ") << -1.0;
        QTest::newRow("an absurd hour count") << QByteArray("time=99999999999990:00:00.00 ") << -1.0;
        QTest::newRow("a piece of the stream mapping")
            << QByteArray(" (h264 (native) -> h264 (libx264))") << -1.0;
        QTest::newRow("another piece") << QByteArray(" (ac3 (native) -> aac (native))") << -1.0;
        QTest::newRow("empty line") << QByteArray() << -1.0;
    }
    void reading()
    {
        QFETCH(QByteArray, line);
        QFETCH(double, seconds);
        // value_or(-1.0) lets one double column cover both outcomes, since no accepted reading is
        // negative.
        QCOMPARE(timeFieldSeconds(line).value_or(-1.0), seconds);
    }

    void lines_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");  // every line ended by the last chunk
        // cap is 64 KiB. A line of exactly that length is kept, and one byte more gets it dropped.
        const QByteArray cap(64 * 1024, 'x');
        // \r and \n each end a line and \r\n ends only one, so no empty line follows frame=2.
        QTest::newRow("progress and message ends")
            << QList<QByteArray>{"frame=1\rframe=2\r\nvideo:2kB\n"}
            << QList<QByteArray>{"frame=1", "frame=2", "video:2kB"};
        // The trailing time=4 has no line end yet, so it is not among the lines.
        QTest::newRow("an unfinished line is carried over")
            << QList<QByteArray>{"a\rtime=00:0", "0:0", "3.00 bitrate=1\rtime=4"}
            << QList<QByteArray>{"a", "time=00:00:03.00 bitrate=1"};
        // The pieces of 4095 bytes and the rest join back to exactly cap bytes before the \n ends
        // the line.
        QTest::newRow("a line as long as the cap") << QList<QByteArray>{cap.first(4095), cap.sliced(4095), "\n"}
                                                  << QList<QByteArray>{cap};
        // cap plus one x overflows, so everything up to the next line end is discarded, including
        // "still the long line"; only next survives.
        QTest::newRow("a longer one is dropped to its end")
            << QList<QByteArray>{cap, "x", "still the long line\rnext\n"} << QList<QByteArray>{"next"};
        // Here the overflow happens inside one addChunk call (1 + 65536 bytes before the \n) and
        // is dropped the same way.
        QTest::newRow("one that grows past the cap within a read")
            << QList<QByteArray>{"x", cap + "\nnext\n"} << QList<QByteArray>{"next"};
    }
    void lines()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        // One splitter serves every chunk, since the carried piece is kept inside it between
        // calls.
        EncoderOutputLines splitter;
        QList<QByteArray> seen;
        for (const QByteArray &chunk : chunks)
            seen += splitter.addChunk(chunk);
        QCOMPARE(seen, lines);
    }

    void percent_data()
    {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<int>("percent");  // -1: cannot be worked out
        // 0.125 is exactly 12.5 %, rounded to the even 12; 0.375 is 37.5 %, rounded to 38.
        QTest::newRow("half to even, down") << 0.125 << 1.0 << 12;
        QTest::newRow("half to even, up") << 0.375 << 1.0 << 38;
        QTest::newRow("beyond the whole holds at 100") << 3.0 << 2.0 << 100;
        QTest::newRow("below zero holds at 0") << 1.0 << -1.0 << 0;
        // 1e300 / 1e-5 is 1e305, which is still finite, so it is held at 100 instead of counting
        // as unknown.
        QTest::newRow("huge but finite") << 1e300 << 1e-5 << 100;
        // 1/0 is infinite and 0/0 is NaN, and both give no value; BatchProgress then leaves the
        // bar where it was.
        QTest::newRow("infinite") << 1.0 << 0.0 << -1;
        QTest::newRow("not a number") << 0.0 << 0.0 << -1;
    }
    void percent()
    {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(int, percent);
        QCOMPARE(progressPercent(part, whole).value_or(-1), percent);
    }

    // One task in a batch of 32 seconds, 16 of them done before it starts.
    void chunks_data()
    {
        QTest::addColumn<double>("clipLength");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<Steps>("steps");
        // Only lines ended from the third read on are examined. Here time=3 gives 3/10 = 30 %, and
        // the total is (16 + 3) / 32 = 59.375, so 59.
        QTest::newRow("lines ended in the first two chunks ignored")
            << 10.0 << QList<QByteArray>{"time=5\r", "time=6\r", "time=3\r"}
            << Steps{{0, 50}, {0, 50}, {30, 59}};
        // time=00:00:0 is still unfinished after the second read, so the third read completes it
        // and it counts. 4 s gives 40 %, and 20/32 = 62.5 rounds to the even 62.
        QTest::newRow("a line ended in the third chunk counts")
            << 10.0 << QList<QByteArray>{"banner\n", "time=00:00:0", "4.00\r"}
            << Steps{{0, 50}, {0, 50}, {40, 62}};
        // 5 s gives 50 % and 21/32 = 65.6, so 66. The later 2 s and the unreadable "bad" leave
        // both values as they were.
        QTest::newRow("readings that go back do not move the bars")
            << 10.0 << QList<QByteArray>{"", "", "time=00:00:05.00\r", "time=00:00:02.00\r", "time=bad\r"}
            << Steps{{0, 50}, {0, 50}, {50, 66}, {50, 66}, {50, 66}};
        // The current bar stops at 100, but the total adds the full 12.3 s: (16 + 12.3) / 32 =
        // 88.4, so 88.
        QTest::newRow("a reading beyond the clip is 100%")
            << 10.0 << QList<QByteArray>{"", "", "time=00:00:12.30\r"} << Steps{{0, 50}, {0, 50}, {100, 88}};
        // 4/0 has no percentage, so the current bar stays at 0, while the total still moves to
        // 20/32 = 62.5, so 62.
        QTest::newRow("a clip of 0 s leaves the current bar")
            << 0.0 << QList<QByteArray>{"", "", "time=4\r"} << Steps{{0, 50}, {0, 50}, {0, 62}};
        // With an 8 s clip, 1 s is 12.5, so 12, and 17/32 = 53.1, so 53. Then 3 s is 37.5, so 38,
        // and 19/32 = 59.4, so 59.
        QTest::newRow("a tie goes to even")
            << 8.0 << QList<QByteArray>{"", "", "time=1\r", "time=3\r"}
            << Steps{{0, 50}, {0, 50}, {12, 53}, {38, 59}};
        // The encoder writes each stream's mapping line in pieces.
        QTest::newRow("stream mapping in pieces moves nothing")
            << 10.0
            << QList<QByteArray>{"banner\n", "Stream mapping:\n", "  Stream #0:0 -> #0:0",
                                 " (h264 (native) -> h264 (libx264))", "\n  Stream #0:1 -> #0:1",
                                 " (ac3 (native) -> aac (native))", "\n", "frame=1 time=00:00:01.00 \r"}
            << Steps{{0, 50}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {0, 50}, {10, 53}};
        // Both earlier lines end in the first two reads. The reading split over the third and
        // fourth reads counts once, whole: 3 s gives 30 and 59.
        QTest::newRow("a reading split between two reads")
            << 10.0 << QList<QByteArray>{"banner\n", "mapping\n", "frame=1 time=00:00:0", "3.00 bitrate=1\r"}
            << Steps{{0, 50}, {0, 50}, {0, 50}, {30, 59}};
        // Without \r the line never ends, so its 6 s is not taken.
        QTest::newRow("a progress line without its end yet")
            << 10.0 << QList<QByteArray>{"", "", "frame=1 time=00:00:06.00"} << Steps{{0, 50}, {0, 50}, {0, 50}};
    }
    void chunks()
    {
        QFETCH(double, clipLength);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(Steps, steps);

        // Two 8 s tasks fill 16 of the 32 s, so the total starts at 50 whether they converted or
        // failed, and the current bar is back at 0.
        BatchProgress progress;
        progress.startBatch(32);
        progress.startTask(8);
        progress.endTask(true, false);
        progress.startTask(8);
        progress.endTask(false, false);  // a failed task counts as done as well
        QCOMPARE(progress.totalPercent(), 50);
        QCOMPARE(progress.currentPercent(), 0);
        progress.startTask(clipLength);
        Steps seen;
        for (const QByteArray &chunk : chunks) {
            progress.examineChunk(chunk);
            seen.append({progress.currentPercent(), progress.totalPercent()});
        }
        QCOMPARE(seen, steps);
    }

    void endOfTasks()
    {
        // In a 3 s batch the 1 s task reaches 50 % at 0.5 s. Ending it resets the current bar and
        // adds its whole 1 s: 1/3, so 33.
        BatchProgress progress;
        progress.startBatch(3);
        progress.startTask(1);
        for (const char *chunk : {"", "", "time=0.5\r"})
            progress.examineChunk(chunk);
        QCOMPARE(progress.currentPercent(), 50);
        progress.endTask(true, false);
        QCOMPARE(progress.currentPercent(), 0);
        QCOMPARE(progress.totalPercent(), 33);

        // A failed last task leaves its bar; its seconds still complete the total.
        progress.startTask(2);
        for (const char *chunk : {"", "", "time=0.5\r"})
            progress.examineChunk(chunk);
        // endTask(false, true): 0.5 of 2 s is 25 %, and that is kept, while the total adds all 2
        // s, so 3/3 = 100.
        progress.endTask(false, true);
        QCOMPARE(progress.currentPercent(), 25);
        QCOMPARE(progress.totalPercent(), 100);

        // A converted last task fills its bar, whatever its last reading said.
        progress.startBatch(2);
        progress.startTask(2);
        for (const char *chunk : {"", "", "time=1.9\r"})
            progress.examineChunk(chunk);
        // 1.9 of 2 s would be 95 %, yet ending this last task as converted sets both bars to 100.
        progress.endTask(true, true);
        QCOMPARE(progress.currentPercent(), 100);
        QCOMPARE(progress.totalPercent(), 100);

        // A line the last task left unfinished is not the start of the next one's.
        progress.startBatch(20);
        progress.startTask(10);
        for (const char *chunk : {"", "", "time=00:00:0"})
            progress.examineChunk(chunk);
        // Ending the task drops the unfinished time=00:00:0. The next task's 2.00\r alone is then
        // no reading, and since it comes in the third read the bar stays at 0.
        progress.endTask(false, false);
        progress.startTask(10);
        for (const char *chunk : {"", "", "2.00\r"})
            progress.examineChunk(chunk);
        QCOMPARE(progress.currentPercent(), 0);
    }

    // A copied task's seconds count at their weight: its own bar still runs
    // from 0 to 100 by its clip, the total by the batch's weighted seconds.
    void weightedTasks()
    {
        BatchProgress progress;
        // 100 s at weight 0.02 plus a 10 s task at full weight: 2 + 10 = 12 weighted seconds.
        progress.startBatch(100 * 0.02 + 10);
        progress.startTask(1, 100, 0.02);
        for (const char *chunk : {"", "", "time=50\r"})
            progress.examineChunk(1, chunk);
        QCOMPARE(progress.taskPercent(1), std::optional<int>(50));
        // 50 s × 0.02 = 1 of 12 weighted seconds, 8.3, so 8, while the task's own bar uses the
        // unweighted 50 of 100.
        QCOMPARE(progress.totalPercent(), 8);
        progress.endTask(1, true, false);
        // Ending the task adds its whole 100 × 0.02 = 2, and 2/12 = 16.7, so 17.
        QCOMPARE(progress.totalPercent(), 17);
        progress.startTask(2, 10);
        for (const char *chunk : {"", "", "time=5\r"})
            progress.examineChunk(2, chunk);
        // Task 2 is given no weight, and its 5 s count fully: (2 + 5) / 12 = 58.3, so 58.
        QCOMPARE(progress.totalPercent(), 58);
        progress.endTask(2, true, true);
        QCOMPARE(progress.totalPercent(), 100);
    }

    void unreadableLengths()
    {
        // Lengths that did not parse are -1; the bars hold at their ends and
        // nothing divides into a crash.
        BatchProgress progress;
        // 3 / -1 is negative, so both bars are held at 0.
        progress.startBatch(-1);
        progress.startTask(-1);
        for (const char *chunk : {"", "", "time=3\r"})
            progress.examineChunk(chunk);
        QCOMPARE(progress.currentPercent(), 0);
        QCOMPARE(progress.totalPercent(), 0);
        // 1.5 over the smallest positive double overflows to infinity, and 1.5 / 0 is infinite
        // too, so neither bar leaves 0.
        progress.startBatch(0);
        progress.startTask(std::numeric_limits<double>::denorm_min());
        for (const char *chunk : {"", "", "time=1.5\r"})
            progress.examineChunk(chunk);
        QCOMPARE(progress.currentPercent(), 0);
        QCOMPARE(progress.totalPercent(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchProgress)
#include "tst_batchprogress.moc"
