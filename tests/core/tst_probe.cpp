/*
 * Tests MediaProber, which runs an encoder program on one input and answers with a ProbeResult
 * through its probed signal. Each test builds a prober around the real encoder that TestSupport
 * finds, a fake encoder that follows a script written into the temporary directory, or a path
 * where no program exists, and then waits for probed with a QSignalSpy. The cases cover parsing of
 * real files, a report split over many reads, an encoder that cannot start, queued probes and a
 * time limit. init checks the folder and unsets the fake-script variable before every test, so
 * each test that needs a script sets its own.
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

    // The spy is made before ProbeInput, so an answer emitted during that call is still caught.
    // Waiting ends after 20 s with a result whose first member reads "timed out", which fails any
    // comparison instead of hanging the run. Argument 0 of probed is the input and argument 1 the
    // ProbeResult; only the first answer is read.
    static ProbeResult ProbeOnce(MediaProber &prober, const QString &input)
    {
        QSignalSpy probed(&prober, &MediaProber::probed);
        prober.ProbeInput(input);
        if (!probed.wait(20000))
            return {QStringLiteral("timed out"), {}, {}, {}};
        return probed.first().at(1).value<ProbeResult>();
    }

private slots:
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
        // Sizes carry one leading blank, as the prober reports them; for every row the expected
        // end equals the length and the start is 00:00:00.0.
        QTest::newRow("avi") << "clip.avi" << "00:00:01.08" << " 160x120";
        QTest::newRow("mpg") << "clip.mpg" << "00:00:00.90" << " 160x120";
        QTest::newRow("mpeg") << "clip.mpeg" << "00:00:00.94" << " 160x120";
        QTest::newRow("mp4") << "clip.mp4" << "00:00:01.00" << " 160x120";
        QTest::newRow("wmv") << "clip.wmv" << "00:00:01.09" << " 160x120";
        QTest::newRow("mov") << "clip.mov" << "00:00:01.00" << " 160x120";
        QTest::newRow("vob") << "clip.vob" << "00:00:01.02" << " 192x144";
        QTest::newRow("asf") << "clip.asf" << "00:00:01.09" << " 160x120";
        QTest::newRow("h264 with colour tags") << "tagged.mp4" << "00:00:01.00" << " 160x120";
        // With no video stream the size stays empty while the length is still found.
        QTest::newRow("audio only") << "audio-only.mp4" << "00:00:01.00" << "";
        QTest::newRow("blank and non-ASCII in the name") << QStringLiteral("my clïp.avi") << "00:00:01.08" << " 160x120";
        QTest::newRow("two seconds") << "two-seconds.mp4" << "00:00:02.00" << " 160x120";
        // A truncated file gives no length and no size, so the end is expected empty too, while
        // the start still reads 00:00:00.0.
        QTest::newRow("truncated") << "truncated.mp4" << "" << "";
    }
    void realEncoder()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, length);
        QFETCH(QString, size);
        const QString encoder = TestSupport::RealEncoderPath();
        // Without an encoder on PATH the whole data row is skipped rather than failed.
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        const QString input = TestSupport::Fixture(fixture);
        // Fixture answers an empty path when the file is not there, so the row fails with the
        // fixture's name.
        QVERIFY2(!input.isEmpty(), qPrintable(fixture));

        MediaProber prober(encoder);
        const ProbeResult result = ProbeOnce(prober, input);
        QCOMPARE(result.ProbeLength, length);
        QCOMPARE(result.ProbeSize, size);
        QCOMPARE(result.ProbeStart, QStringLiteral("00:00:00.0"));
        QCOMPARE(result.ProbeEnd, length);
    }

    // The report comes in many small reads, the duration and its value in
    // separate ones, and ends with a line without any comma; the exit status
    // is 1 as for every probe.
    void reportSplitOverManyReads()
    {
        // Each piece is written on its own with 20 ms between writes, so "00:00:07.50" reaches the
        // prober apart from both "Duration: " and the comma after it, and the prober has to join
        // reads before it parses.
        const QStringList pieces{"Input #0, avi, from '/v/clip.avi':\\n", "  Duration: ", "00:00:07.50",
                                 ", start: 0.000000, bitrate: 331 kb/s\\n", "  Stream #0:0: Video: mpeg4, ",
                                 "yuv420p, 320x240 [SAR 1:1 DAR 4:3], 25 fps\\n",
                                 "At least one output file must be specified\\n"};
        QStringList script;
        for (const QString &piece : pieces)
            script << "write " + piece << "sleep 20";
        // The non-zero exit must not throw away what was read.
        script << "exit 1";
        TestSupport::UseFakeScript(m_dir.path(), script);

        MediaProber prober(TestSupport::FakeEncoderPath());
        const ProbeResult result = ProbeOnce(prober, QStringLiteral("/v/clip.avi"));
        QCOMPARE(result.ProbeLength, QStringLiteral("00:00:07.50"));
        QCOMPARE(result.ProbeSize, QStringLiteral(" 320x240"));
    }

    // An encoder that cannot start leaves every field empty, also after a
    // probe that found values.
    void encoderThatCannotStart()
    {
        // A first prober shows that this script does yield a length, so an empty result from the
        // second prober below comes from the start failure alone.
        TestSupport::UseFakeScript(m_dir.path(), {"write from '/v/a.avi':\\n  Duration: 00:00:09.00, x\\n"});
        MediaProber good(TestSupport::FakeEncoderPath());
        QCOMPARE(ProbeOnce(good, QStringLiteral("/v/a.avi")).ProbeLength, QStringLiteral("00:00:09.00"));

        MediaProber missing(m_dir.filePath(QStringLiteral("no-such-encoder")));
        // A program that cannot start must answer a default ProbeResult, not hang or keep values.
        QCOMPARE(ProbeOnce(missing, QStringLiteral("/v/a.avi")), ProbeResult());
        // After the failed start the prober must not count as busy, or no further probe could run.
        QVERIFY(!missing.IsBusy());
    }

    // Inputs asked for while a probe runs are each answered once, in order.
    void probesAskedTogetherAnsweredInOrder()
    {
        // Every fake run waits 30 ms before writing, so all three ProbeInput calls arrive while
        // the first run is still going.
        TestSupport::UseFakeScript(m_dir.path(), {"sleep 30", "write Duration: 00:00:01.00, x"});
        MediaProber prober(TestSupport::FakeEncoderPath());
        QSignalSpy probed(&prober, &MediaProber::probed);
        const QStringList inputs{"/v/1.avi", "/v/2.avi", "/v/3.avi"};
        for (const QString &input : inputs)
            prober.ProbeInput(input);
        // Right after queueing, the first probe is still running.
        QVERIFY(prober.IsBusy());
        QTRY_COMPARE_WITH_TIMEOUT(probed.size(), 3, 20000);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(probed.at(i).at(0).toString(), inputs.at(i));
        QVERIFY(!prober.IsBusy());
        // Waiting a further 100 ms and counting again catches an input that is answered twice.
        QTest::qWait(100);
        QCOMPARE(probed.size(), 3);
    }

    // An encoder that hangs (a probe of a pipe that nobody writes, say) is
    // ended after the time limit, and what it wrote so far is read.
    void hangingEncoderEndedAfterTimeLimit()
    {
        TestSupport::UseFakeScript(m_dir.path(),
                                   {"write from '/v/a.avi':\\n  Duration: 00:00:04.00, x\\n", "sleep 30000"});
        MediaProber prober(TestSupport::FakeEncoderPath());
        // A 300 ms limit against a 30000 ms sleep: the run is ended early, yet the duration
        // written before the sleep must still be parsed.
        prober.SetTimeLimit(300);
        const ProbeResult result = ProbeOnce(prober, QStringLiteral("/v/a.avi"));
        QCOMPARE(result.ProbeLength, QStringLiteral("00:00:04.00"));
        QVERIFY(!prober.IsBusy());
    }
};

QTEST_GUILESS_MAIN(TestProbe)
#include "tst_probe.moc"
