#include "engine/MediaProber.h"
#include "engine/ProbeHelper.h"
#include "engine/ProbeQueue.h"
#include "platform/AppPaths.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestProbeHelper final : public QObject
{
    Q_OBJECT

    TestSupport::FakeScriptFolder m_scripts;

    static QString HelperPath() { return QStringLiteral(KELVANE_BUILD_DIR "/kelvane-probe"); }

    // A helper stand-in: answers every path with a two-second 320x240 clip,
    // except that it crashes on a path holding "crash", hangs on one holding
    // "hang", and cannot open one holding "unreadable". Each start is logged.
    QString WriteStandIn(const QString &crashWord = QStringLiteral("crash"))
    {
        const QString path = m_scripts.filePath(QStringLiteral("stand-in.sh"));
        const QString script = QStringLiteral(
            "#!/bin/bash\n"
            "echo start >> '%1'\n"
            "while IFS= read -r path; do\n"
            "  case \"$path\" in\n"
            "    *%2*) kill -SEGV $$ ;;\n"
            "    *hang*) exec sleep 60 ;;\n"
            "    *unreadable*) printf 'cannot open\\tInvalid data found when processing input\\n' ;;\n"
            "    *) printf 'ok\\tlength=00:00:02.00\\tsize=320x240\\tcontainer=stand-in\\n' ;;\n"
            "  esac\n"
            "done\n").arg(StartLog(), crashWord);
        TestSupport::WriteFile(path, script.toUtf8());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // A fake encoder's report on any input. It does not name the path, so
    // its length comes after a header longer than any path used here.
    static QString TextReport(const char *length)
    {
        return QStringLiteral("write Input #0, avi, from a file this report does not name, which is fine:\\n"
                              "  Duration: %1, start: 0.000000\\n").arg(QLatin1String(length));
    }

    QString StartLog() const { return m_scripts.filePath(QStringLiteral("starts.log")); }
    int Starts() const { return int(TestSupport::ReadFile(StartLog()).count("start")); }

    // Runs the queue until idle; the results by input path.
    static QHash<QString, ProbeResult> ProbeAll(ProbeQueue &queue, const QStringList &paths)
    {
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        QHash<QString, ProbeResult> results;
        QObject::connect(&queue, &ProbeQueue::probed, &queue,
                         [&results](quint64, const QString &path, const ProbeResult &result) {
                             results.insert(path, result);
                         });
        quint64 id = 1;
        for (const QString &path : paths)
            queue.enqueue(id++, path);
        if (!idle.wait(30000))
            qWarning("the queue never went idle");
        return results;
    }

private slots:
    void init()
    {
        QVERIFY(m_scripts.reset());
        QFile::remove(StartLog());
    }

    // The helper and the encoder's text probe give the same length and size
    // to the character on every kind of file; what the helper cannot open,
    // the encoder refuses too.
    void helperAgreesWithTextProbe_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("length");
        for (const char *name : {"clip.avi", "clip.mpg", "clip.mpeg", "clip.vob", "clip.mp4", "tagged.mp4",
                                 "clip.mov", "clip.mkv", "clip.webm", "clip.wmv", "clip.asf", "audio-only.mp4",
                                 "clip.flac", "clip.wav", "cover.mp3", "two-seconds.mp4"})
            QTest::newRow(name) << QString::fromLatin1(name) << QString();
        QTest::newRow("blank and non-ASCII in the name") << QStringLiteral("my clïp.avi") << QString();
        QTest::newRow("1.237 s rounds up") << QStringLiteral("length-1.237.wav") << QStringLiteral("00:00:01.24");
        QTest::newRow("59.996 s carries into the minute")
            << QStringLiteral("length-59.996.wav") << QStringLiteral("00:01:00.00");
        QTest::newRow("truncated") << QStringLiteral("truncated.mp4") << QString();
        QTest::newRow("text named .mp4") << QStringLiteral("not-a-video.mp4") << QString();
    }
    void helperAgreesWithTextProbe()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, length);
        const QString encoder = TestSupport::RealEncoderPath();
        if (encoder.isEmpty())
            QSKIP("no encoder on PATH");
        QVERIFY2(QFileInfo(HelperPath()).isExecutable(), "the probe helper is not built");
        const QString input = TestSupport::Fixture(fixture);
        QVERIFY2(!input.isEmpty(), qPrintable(fixture));

        MediaProber text(encoder);
        QSignalSpy textProbed(&text, &MediaProber::probed);
        text.probeInput(input);
        QVERIFY(textProbed.wait(20000));
        const ProbeResult fromText = textProbed.first().at(1).value<ProbeResult>();

        ProbeHelper helper(HelperPath());
        QSignalSpy answered(&helper, &ProbeHelper::answered);
        helper.send(ProbeRequest{7, input});
        QVERIFY(answered.wait(20000));
        const ProbeResult fromHelper = answered.first().at(1).value<ProbeResult>();
        const bool opened = answered.first().at(2).toBool();

        QCOMPARE(opened, fromText.errorText.isEmpty());
        if (opened) {
            QCOMPARE(fromHelper.lengthText, fromText.lengthText);
            QCOMPARE(fromHelper.sizeText, fromText.sizeText);
            QCOMPARE(fromHelper.endText, fromText.endText);
            QCOMPARE(fromHelper.startText, fromText.startText);
            QVERIFY(!fromHelper.container.isEmpty());
            QVERIFY(!fromHelper.videoCodec.isEmpty() || !fromHelper.audioCodec.isEmpty());
        } else {
            QCOMPARE(fromHelper.errorText, fromText.errorText);
        }
        if (!length.isEmpty())
            QCOMPARE(fromHelper.lengthText, length);
    }

    // Many requests on their way at once come back in order, each with its
    // own facts; a missing file is answered with its reason, not skipped.
    void helperAnswersInOrder()
    {
        QVERIFY(QFileInfo(HelperPath()).isExecutable());
        const QString avi = TestSupport::Fixture(QStringLiteral("clip.avi"));
        const QString mp3 = TestSupport::Fixture(QStringLiteral("cover.mp3"));
        QVERIFY(!avi.isEmpty() && !mp3.isEmpty());
        ProbeHelper helper(HelperPath());
        QSignalSpy answered(&helper, &ProbeHelper::answered);
        const QStringList inputs{avi, m_scripts.filePath(QStringLiteral("gone.avi")), mp3, avi};
        for (int i = 0; i < inputs.size(); ++i)
            helper.send(ProbeRequest{quint64(i + 1), inputs.at(i)});
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 4, 20000);
        for (int i = 0; i < inputs.size(); ++i)
            QCOMPARE(answered.at(i).at(0).value<ProbeRequest>().id, quint64(i + 1));
        const ProbeResult first = answered.at(0).at(1).value<ProbeResult>();
        QCOMPARE(first.container, QStringLiteral("avi"));
        QCOMPARE(first.videoCodec, QStringLiteral("mpeg4"));
        QCOMPARE(first.audioCodec, QStringLiteral("mp3"));
        QCOMPARE(first.audioChannels, 1);
        QVERIFY(first.bitRateKbps > 0);
        QCOMPARE(answered.at(1).at(2).toBool(), false);
        QCOMPARE(answered.at(1).at(1).value<ProbeResult>().errorText, QStringLiteral("No such file or directory"));
        // The cover picture is no video.
        QCOMPARE(answered.at(2).at(1).value<ProbeResult>().videoCodec, QString());
        QCOMPARE(answered.at(2).at(1).value<ProbeResult>().sizeText, QString());
    }

    // A helper that crashes on a file, or spends too long on one, is ended;
    // that file goes to the encoder's text probe, once, and a fresh helper
    // reads the rest.
    void crashOrHangGoesToTextProbe_data()
    {
        QTest::addColumn<QString>("badFile");
        QTest::newRow("crash") << QStringLiteral("/v/b-crash.avi");
        QTest::newRow("hang") << QStringLiteral("/v/b-hang.avi");
    }
    void crashOrHangGoesToTextProbe()
    {
        QFETCH(QString, badFile);
        m_scripts.use({TextReport("00:00:01.00")});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 1);
        queue.setHelperPath(WriteStandIn());
        queue.setHelperLimits(500, 3000);
        QSignalSpy probed(&queue, &ProbeQueue::probed);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        const QStringList paths{QStringLiteral("/v/a.avi"), badFile, QStringLiteral("/v/c.avi"),
                                QStringLiteral("/v/d.avi")};
        const QHash<QString, ProbeResult> results = ProbeAll(queue, paths);

        QCOMPARE(results.size(), 4);
        QCOMPARE(probed.size(), 4);
        for (const QString &path : paths) {
            const bool bad = path == badFile;
            QCOMPARE(results.value(path).lengthText,
                     bad ? QStringLiteral("00:00:01.00") : QStringLiteral("00:00:02.00"));
            QCOMPARE(results.value(path).container, bad ? QString() : QStringLiteral("stand-in"));
        }
        QCOMPARE(Starts(), 2);
        QTest::qWait(50);
        QCOMPARE(idle.size(), 1);
    }

    // What the helper cannot open, the encoder is asked about before the
    // input is called unreadable: it may read formats the library cannot.
    void unopenedFileAskedOfTextProbe_data()
    {
        QTest::addColumn<QString>("encoderSays");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("error");
        QTest::newRow("the encoder reads it") << TextReport("00:00:05.00") << "00:00:05.00" << "";
        QTest::newRow("the encoder refuses it too")
            << "write /v/x-unreadable.avi: Invalid data found when processing input\\n" << ""
            << "Invalid data found when processing input";
    }
    void unopenedFileAskedOfTextProbe()
    {
        QFETCH(QString, encoderSays);
        QFETCH(QString, length);
        QFETCH(QString, error);
        m_scripts.use({encoderSays});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 1);
        queue.setHelperPath(WriteStandIn());
        const QHash<QString, ProbeResult> results = ProbeAll(queue, {QStringLiteral("/v/x-unreadable.avi")});
        QCOMPARE(results.size(), 1);
        QCOMPARE(results.value(QStringLiteral("/v/x-unreadable.avi")).lengthText, length);
        QCOMPARE(results.value(QStringLiteral("/v/x-unreadable.avi")).errorText, error);
        QCOMPARE(Starts(), 1);
    }

    // Without a usable helper, and for a path with a line break (which the
    // helper cannot be asked about), the encoder probes as before.
    void withoutHelperTheEncoderProbes_data()
    {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("path");
        QTest::newRow("no helper") << "" << "/v/a.avi";
        QTest::newRow("helper missing") << "missing" << "/v/a.avi";
        QTest::newRow("helper cannot start") << "broken" << "/v/a.avi";
        QTest::newRow("line break in the path") << "stand-in" << "/v/two\nlines.avi";
    }
    void withoutHelperTheEncoderProbes()
    {
        QFETCH(QString, helper);
        QFETCH(QString, path);
        m_scripts.use({TextReport("00:00:01.00")});
        QString helperPath;
        if (helper == QLatin1String("missing")) {
            helperPath = m_scripts.filePath(QStringLiteral("no-such-helper"));
        } else if (helper == QLatin1String("broken")) {
            helperPath = m_scripts.filePath(QStringLiteral("broken-helper"));
            TestSupport::WriteFile(helperPath, "#!/no/such/interpreter\n");
            QFile::setPermissions(helperPath, QFile::ReadOwner | QFile::ExeOwner);
        } else if (helper == QLatin1String("stand-in")) {
            helperPath = WriteStandIn();
        }
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 1);
        queue.setHelperPath(helperPath);
        const QHash<QString, ProbeResult> results = ProbeAll(queue, {path, path + QStringLiteral("2")});
        QCOMPARE(results.size(), 2);
        QCOMPARE(results.value(path).lengthText, QStringLiteral("00:00:01.00"));
        QCOMPARE(results.value(path).container, QString());
        QCOMPARE(Starts(), 0);
    }

    // A helper that breaks on every file is given up after a few tries; the
    // encoder then probes the rest instead of the helper being restarted
    // for ever.
    void helperBrokenOnEveryFileIsGivenUp()
    {
        m_scripts.use({TextReport("00:00:01.00")});
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 2);
        queue.setHelperPath(WriteStandIn(QStringLiteral("/")));
        QStringList paths;
        for (int i = 0; i < 8; ++i)
            paths << QStringLiteral("/v/%1.avi").arg(i);
        const QHash<QString, ProbeResult> results = ProbeAll(queue, paths);
        QCOMPARE(results.size(), 8);
        for (const QString &path : std::as_const(paths))
            QCOMPARE(results.value(path).lengthText, QStringLiteral("00:00:01.00"));
        QCOMPARE(Starts(), 3);
    }

    // Cancelled requests report nothing, whether already sent or not; an
    // idle helper ends, and the next input starts a fresh one.
    void cancelAndIdleExit()
    {
        ProbeQueue queue(TestSupport::FakeEncoderPath(), 1);
        queue.setHelperPath(WriteStandIn());
        queue.setHelperLimits(10000, 200);
        QSignalSpy probed(&queue, &ProbeQueue::probed);
        QSignalSpy idle(&queue, &ProbeQueue::idle);
        for (quint64 id = 1; id <= 40; ++id)
            queue.enqueue(id, QStringLiteral("/v/%1.avi").arg(id));
        queue.cancel(2);   // sent
        queue.cancel(39);  // not sent yet
        QVERIFY(idle.wait(20000));
        QCOMPARE(probed.size(), 38);
        for (const QList<QVariant> &signal : std::as_const(probed))
            QVERIFY(signal.at(0).toULongLong() != 2 && signal.at(0).toULongLong() != 39);
        QTRY_COMPARE_WITH_TIMEOUT(TestSupport::childProcessCount(true), 0, 5000);

        queue.enqueue(50, QStringLiteral("/v/50.avi"));
        QVERIFY(idle.wait(20000));
        QCOMPARE(probed.last().at(0).toULongLong(), quint64(50));
        QCOMPARE(Starts(), 2);
    }

    // The window finds the helper beside the program, else where it is
    // installed; without either, it probes with the encoder alone.
    void helperLookup()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString appDir = root.filePath(QStringLiteral("lib/kelvane/"));
        QVERIFY(QDir().mkpath(appDir));
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("lib/libexec/kelvane"))));
        QCOMPARE(probeHelperPathFor(appDir), QString());

        const QString installed = root.filePath(QStringLiteral("lib/libexec/kelvane/kelvane-probe"));
        QVERIFY(QFile::copy(WriteStandIn(), installed));
        QCOMPARE(probeHelperPathFor(appDir), installed);

        const QString beside = appDir + QStringLiteral("kelvane-probe");
        QVERIFY(QFile::copy(WriteStandIn(), beside));
        QCOMPARE(probeHelperPathFor(appDir), beside);
    }
};

QTEST_GUILESS_MAIN(TestProbeHelper)
#include "tst_probehelper.moc"
