/*
 * Checks how a task's clip range becomes encoder switches, using QtTest rows. taskArguments passes
 * each row's start and full-start seconds to TaskSeekText, and its clip and whole lengths to
 * TaskArgumentString. The rows expect the batch switches unchanged, with " -t" added only where
 * the clip is shorter than the input. clipSeconds checks ClipSecondsText, which rounds to tenths
 * and drops a trailing ".0".
 */
#include "engine/TaskArguments.h"

#include <QTest>

class TestBatchArguments final : public QObject
{
    Q_OBJECT
private slots:
    void taskArguments_data()
    {
        QTest::addColumn<double>("lengthSec");
        QTest::addColumn<double>("fullStartSec");
        QTest::addColumn<double>("startSec");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<double>("clipLengthSec");
        QTest::addColumn<QString>("seek");
        QTest::addColumn<QString>("arguments");

        const QString batch = QStringLiteral(" -c:v mpeg4 -b:v 800k");
        QTest::newRow("whole input: no range switches")
            << 83.45 << 0.0 << 0.0 << "00:00:00.0" << 83.45 << "" << batch;
        // Start 2.5 differs from full start 0, so the seek is the start text. Clip 10.5 is below
        // the length 83.45, so " -t 10.5" follows.
        QTest::newRow("start and length with tenths")
            << 83.45 << 0.0 << 2.5 << "00:00:02.5" << 10.5 << "00:00:02.5" << batch + " -t 10.5";
        // The seek repeats the start text exactly as typed, with no tenths added. The clip equals
        // the length 10, so no -t is added.
        QTest::newRow("start only: clip ends at the end")
            << 10.0 << 0.0 << 1.0 << "00:00:01" << 10.0 << "00:00:01" << batch;
        QTest::newRow("length only")
            << 10.0 << 0.0 << 0.0 << "00:00:00.0" << 3.0 << "" << batch + " -t 3";
        // 2.25 is exactly halfway between tenths, and the tie goes to the even tenth: "2.2", not
        // "2.3".
        QTest::newRow("hundredths round to tenths, halves to even")
            << 10.0 << 0.0 << 0.0 << "00:00:00.0" << 2.25 << "" << batch + " -t 2.2";
    }
    void taskArguments()
    {
        QFETCH(double, lengthSec);
        QFETCH(double, fullStartSec);
        QFETCH(double, startSec);
        QFETCH(QString, startTime);
        QFETCH(double, clipLengthSec);
        QFETCH(QString, seek);
        QFETCH(QString, arguments);
        const QString batch = QStringLiteral(" -c:v mpeg4 -b:v 800k");
        // The expected seek is empty wherever start seconds equal full-start seconds.
        QCOMPARE(TaskSeekText(startSec, fullStartSec, startTime), seek);
        QCOMPARE(TaskArgumentString(batch, clipLengthSec, lengthSec), arguments);
    }

    void clipSeconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("tenths") << 2.5 << "2.5";
        // 3.04 rounds to 3.0 and the ".0" is dropped.
        QTest::newRow("tenths that round to a whole") << 3.04 << "3";
        // 1.96 rounds to 2.0, which carries into the whole second and is written as "2".
        QTest::newRow("carry into the next second") << 1.96 << "2";
        QTest::newRow("below one second") << 0.4 << "0.4";
        QTest::newRow("negative below one second") << -0.5 << "-0.5";
        // -1 is the value for an unparsed length; it comes out as the plain text "-1".
        QTest::newRow("unparsed length") << -1.0 << "-1";
    }
    void clipSeconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(ClipSecondsText(seconds), text);
    }
};

QTEST_GUILESS_MAIN(TestBatchArguments)
#include "tst_batcharguments.moc"
