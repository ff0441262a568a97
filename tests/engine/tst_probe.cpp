/*
 * Tests MediaProber against two kinds of encoder: a real one found on PATH, probing fixture files,
 * and a fake one that follows a script TestSupport writes into the temporary directory. Each test
 * builds a MediaProber around an encoder path and probes through ProbeOnce, which waits for the
 * probed signal and returns the ProbeResult it carries. Real-encoder tests skip themselves when no
 * encoder is on PATH. The fake tests cover reports split over many reads, an encoder that cannot
 * start, and an encoder that hangs past the time limit.
 */
#include "engine/MediaProber.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestProbe final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Builds the spy before calling probeInput, so a probed signal emitted during the call is
    // still recorded. It waits up to 20 seconds. On timeout it returns a result whose lengthText
    // is "timed out", so the test fails on a readable value instead of reading an empty spy.
    // Argument 1 of the first emission holds the ProbeResult.
    static ProbeResult ProbeOnce(MediaProber &prober, const QString &input)
    {
        QSignalSpy probed(&prober, &MediaProber::probed);
        prober.probeInput(input);
        if (!probed.wait(20000)) {
            ProbeResult timedOut;
            timedOut.lengthText = QStringLiteral("timed out");
            return timedOut;
        }
        return probed.first().at(1).value<ProbeResult>();
    }

private slots:
    // QTest runs this before every test function, so a fake script set by one test does not carry
    // over to the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        qunsetenv("KELVANE_FAKE_SCRIPT");
    }

    // The real encoder on every kind of fixture.
    void realEncoder_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("error");
        // A null QString. It compares equal to an errorText that was left empty.
        const QString read;  // no error: the encoder read the file
        const QString invalid = QStringLiteral("Invalid data found when processing input");
        // Expected sizes start with a blank, exactly as sizeText holds them. Rows without a video
        // stream, such as audio-only and cover-picture mp3, expect an empty size.
        QTest::newRow("avi") << "clip.avi" << "00:00:01.08" << " 160x120" << read;
        QTest::newRow("mpg") << "clip.mpg" << "00:00:00.90" << " 160x120" << read;
        QTest::newRow("mpeg") << "clip.mpeg" << "00:00:00.94" << " 160x120" << read;
        QTest::newRow("mp4") << "clip.mp4" << "00:00:01.00" << " 160x120" << read;
        QTest::newRow("wmv") << "clip.wmv" << "00:00:01.09" << " 160x120" << read;
        QTest::newRow("mov") << "clip.mov" << "00:00:01.00" << " 160x120" << read;
        QTest::newRow("vob") << "clip.vob" << "00:00:01.02" << " 192x144" << read;
        QTest::newRow("asf") << "clip.asf" << "00:00:01.09" << " 160x120" << read;
        QTest::newRow("h264 with colour tags") << "tagged.mp4" << "00:00:01.00" << " 160x120" << read;
        QTest::newRow("audio only") << "audio-only.mp4" << "00:00:01.00" << "" << read;
        QTest::newRow("blank and non-ASCII in the name") << QStringLiteral("my clïp.avi") << "00:00:01.08" << " 160x120" << read;
        QTest::newRow("two seconds") << "two-seconds.mp4" << "00:00:02.00" << " 160x120" << read;
        QTest::newRow("mkv") << "clip.mkv" << "00:00:01.05" << " 160x120" << read;
        QTest::newRow("webm") << "clip.webm" << "00:00:01.01" << " 160x120" << read;
        QTest::newRow("flac: a length, no frame size") << "clip.flac" << "00:00:01.00" << "" << read;
        QTest::newRow("mp3 with a cover picture: no frame size") << "cover.mp3" << "00:00:01.07" << "" << read;
        // A file the encoder cannot read expects an empty length, and therefore also an empty end,
        // because endText is compared with length below.
        QTest::newRow("truncated") << "truncated.mp4" << "" << "" << invalid;
        QTest::newRow("text file named .mp4") << "not-a-video.mp4" << "" << "" << invalid;
    }
    void realEncoder()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, length);
        QFETCH(QString, size);
        QFETCH(QString, error);
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        const QString input = TestSupport::Fixture(fixture);
        QVERIFY2(!input.isEmpty(), qPrintable(fixture));

        MediaProber prober(encoder);
        const ProbeResult result = ProbeOnce(prober, input);
        QCOMPARE(result.lengthText, length);
        QCOMPARE(result.sizeText, size);
        // The start is expected to be 00:00:00.0 for every row, including the rows with errors.
        QCOMPARE(result.startText, QStringLiteral("00:00:00.0"));
        QCOMPARE(result.endText, length);
        QCOMPARE(result.errorText, error);
    }

    // A file removed after it was named is refused with the system's reason.
    void realEncoder_missingFile()
    {
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        MediaProber prober(encoder);
        // The file is never created in the temporary directory, so the encoder reports the
        // system's missing-file reason.
        const ProbeResult result = ProbeOnce(prober, m_dir.filePath(QStringLiteral("gone.avi")));
        QCOMPARE(result.errorText, QStringLiteral("No such file or directory"));
        QCOMPARE(result.lengthText, QString());
    }

    // The report comes in many small reads, the duration and its value in
    // separate ones, and ends with a line without any comma; the exit status
    // is 1 as for every probe.
    void reportSplitOverManyReads()
    {
        // The Duration label and its value arrive in separate pieces, so a length is found only if
        // text is kept across reads.
        const QStringList pieces{"Input #0, avi, from '/v/clip.avi':\\n", "  Duration: ", "00:00:07.50",
                                 ", start: 0.000000, bitrate: 331 kb/s\\n", "  Stream #0:0: Video: mpeg4, ",
                                 "yuv420p, 320x240 [SAR 1:1 DAR 4:3], 25 fps\\n",
                                 "At least one output file must be specified\\n"};
        QStringList script;
        for (const QString &piece : pieces)
            script << "write " + piece << "sleep 20";
        script << "exit 1";
        TestSupport::UseFakeScript(m_dir.path(), script);

        MediaProber prober(TestSupport::FakeEncoderPath());
        const ProbeResult result = ProbeOnce(prober, QStringLiteral("/v/clip.avi"));
        QCOMPARE(result.lengthText, QStringLiteral("00:00:07.50"));
        QCOMPARE(result.sizeText, QStringLiteral(" 320x240"));
    }

    // An encoder that cannot start leaves every field empty, also after a
    // probe that found values.
    void encoderThatCannotStart()
    {
        TestSupport::UseFakeScript(m_dir.path(), {"write from '/v/a.avi':\\n  Duration: 00:00:09.00, x\\n"});
        MediaProber good(TestSupport::FakeEncoderPath());
        QCOMPARE(ProbeOnce(good, QStringLiteral("/v/a.avi")).lengthText, QStringLiteral("00:00:09.00"));

        MediaProber missing(m_dir.filePath(QStringLiteral("no-such-encoder")));
        // The whole result must equal a default ProbeResult, so no field may keep a value from the
        // earlier successful probe.
        QCOMPARE(ProbeOnce(missing, QStringLiteral("/v/a.avi")), ProbeResult());
        QVERIFY(!missing.isBusy());
    }

    // An encoder that hangs (a probe of a pipe that nobody writes, say) is
    // ended after the time limit, and what it wrote so far is read.
    void hangingEncoderEndedAfterTimeLimit()
    {
        TestSupport::UseFakeScript(m_dir.path(),
                                   {"write from '/v/a.avi':\\n  Duration: 00:00:04.00, x\\n", "sleep 30000"});
        MediaProber prober(TestSupport::FakeEncoderPath());
        // The limit is in milliseconds: 300 here appears as "0.3 seconds" in the expected error
        // below.
        prober.setTimeLimit(300);
        const ProbeResult result = ProbeOnce(prober, QStringLiteral("/v/a.avi"));
        QCOMPARE(result.lengthText, QStringLiteral("00:00:04.00"));
        QCOMPARE(result.errorText, QString());
        QVERIFY(!prober.isBusy());

        // Ended before it found a length: the file was not read, whatever
        // the encoder had written so far.
        TestSupport::UseFakeScript(m_dir.path(), {"write ffmpeg version 5.1\\n", "sleep 30000"});
        const ProbeResult stalled = ProbeOnce(prober, QStringLiteral("/v/a.avi"));
        QCOMPARE(stalled.lengthText, QString());
        QCOMPARE(stalled.errorText, QStringLiteral("The encoder did not finish reading this file within 0.3 seconds."));
    }
};

// Runs without a GUI application. A core event loop is still needed for QSignalSpy::wait to
// deliver the probed signal.
QTEST_GUILESS_MAIN(TestProbe)
#include "tst_probe.moc"
