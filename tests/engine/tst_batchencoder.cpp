// The batch runner with the real encoder on tiny clips.
#include "BatchTest.h"

#include "TestSupport.h"
#include "engine/EncoderRunner.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;

namespace {

const QString Mpeg4Aac = QStringLiteral(" -c:v mpeg4 -c:a aac");

// The container's length as the encoder's prober reports it, or -1 when it
// cannot read the file.
double ProbedSeconds(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                            QStringLiteral("format=duration"), QStringLiteral("-of"),
                                            QStringLiteral("csv=p=0"), path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? seconds : -1;
}

// Whether the encoder decodes the whole file without an error.
bool Decodes(const QString &path)
{
    QProcess decode;
    decode.start(TestSupport::RealEncoderPath(), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-xerror"),
                                                   QStringLiteral("-i"), path, QStringLiteral("-f"),
                                                   QStringLiteral("null"), QStringLiteral("-")});
    return decode.waitForFinished(30000) && decode.exitStatus() == QProcess::NormalExit && decode.exitCode() == 0;
}

// The first video stream's frame size ("160x120"), or empty when the file
// cannot be read.
QString ProbedFrameSize(const QString &path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                            QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                                            QStringLiteral("stream=width,height"), QStringLiteral("-of"),
                                            QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return QString();
    // One value a line: the width, then the height.
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('x'));
}

// Makes a clip of the encoder's test picture and tone, seconds long, with
// these extra switches (-an, -vn), into path.
bool MakeClip(const QString &path, int seconds, const QStringList &extra = {})
{
    QProcess make;
    const QString length = QString::number(seconds);
    make.start(TestSupport::RealEncoderPath(),
               QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc=size=64x48:rate=10:duration=") + length, QStringLiteral("-f"),
                           QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=sample_rate=8000:duration=") + length, QStringLiteral("-c:v"),
                           QStringLiteral("mpeg4"), QStringLiteral("-c:a"), QStringLiteral("mp2")}
                   + extra + QStringList{path});
    return make.waitForFinished(60000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
}

// Keeps only the first `share` of the file's bytes, as an unfinished
// download or a copy broken off leaves it.
bool CutOff(const QString &path, double share)
{
    QProcess head;
    const qint64 keep = qint64(QFileInfo(path).size() * share);
    head.setStandardOutputFile(path + QStringLiteral(".part"));
    head.start(QStringLiteral("head"), {QStringLiteral("-c"), QString::number(keep), path});
    return head.waitForFinished(30000) && head.exitCode() == 0
           && QFile::remove(path) && QFile::rename(path + QStringLiteral(".part"), path);
}

} // namespace

class TestBatchEncoder final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (TestSupport::RealEncoderPath().isEmpty() || TestSupport::Fixture(QStringLiteral("two-seconds.mp4")).isEmpty())
            QSKIP("no encoder or no fixtures on this machine");
    }

    void threeTasksComplete()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("clip.avi")), QStringLiteral("00:00:01.00"));
        AddTask(model, TestSupport::Fixture(QStringLiteral("two-seconds.mp4")), QStringLiteral("00:00:02.00"));
        AddTask(model, TestSupport::Fixture(QStringLiteral("my clïp.avi")), QStringLiteral("00:00:01.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy progress(&runner, &BatchRunner::progressChanged);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path(), Mpeg4Aac), settings);
        QCOMPARE(runner.state(), BatchState::Running);
        QVERIFY(finished.wait(60000));

        QCOMPARE(finished.first(), (QList<QVariant>{0, 3}));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete", "Complete"}));
        const QStringList outputs{"clip.mp4", "my clïp.mp4", "two-seconds.mp4"};
        QCOMPARE(Entries(tmp.path()), outputs);
        for (const QString &name : outputs)
            QVERIFY2(Decodes(tmp.path() + QLatin1Char('/') + name), qPrintable(name));
        int currentMax = 0;
        for (const QList<QVariant> &args : progress)
            currentMax = qMax(currentMax, args.at(0).toInt());
        QCOMPARE(currentMax, 100);
        QCOMPARE(progress.last().at(1).toInt(), 100);
        QCOMPARE(runner.totalPercent(), 100);
        QCOMPARE(runner.state(), BatchState::Idle);
        QVERIFY(!runner.clock().isRunning());
        QCOMPARE(ChildProcesses(), 0);
    }

    // An everyday phone clip, H.264 and AAC, 20 s long: the current bar
    // follows the encoder's own "time=" readings and nothing else. The
    // encoder is held to 40 times real time and reports every 50 ms, so that
    // its readings arrive spread over many reads.
    void progressFollowsTheEncodersReadings()
    {
        QTemporaryDir tmp;
        const QString source = tmp.path() + QStringLiteral("/phone.mp4");
        QProcess make;
        make.start(TestSupport::RealEncoderPath(),
                   {"-v", "error", "-nostdin", "-f", "lavfi", "-i", "color=c=0x3060a0:size=64x48:rate=5:duration=20",
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=20", "-c:v", "libx264",
                    "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "8k", "-shortest", source});
        QVERIFY(make.waitForFinished(60000) && make.exitCode() == 0);
        TaskListModel model;
        AddTask(model, source, QStringLiteral("00:00:20.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);

        // After every read: the output so far and the current bar. The
        // encoder's runner exists once the task's start has returned; the
        // watch is connected after the batch runner's own, so the bar already
        // includes the read.
        struct Step { QByteArray output; int current; };
        QList<Step> steps;
        QByteArray output;
        QString remainingMidTask;
        connect(&runner, &BatchRunner::jobStarted, this, [&] {
            QMetaObject::invokeMethod(this, [&] {
                auto *encoder = runner.findChild<EncoderRunner *>();
                if (!encoder)
                    return;
                connect(encoder, &EncoderRunner::chunkRead, this, [&](const QByteArray &chunk) {
                    output += chunk;
                    steps.append({output, runner.currentPercent()});
                    const int total = runner.totalPercent();
                    if (remainingMidTask.isNull() && total > 0 && total < 100) {
                        // A hundred seconds gone with the bar anywhere short
                        // of full: some time remains.
                        const QMetaObject::Connection watch = connect(
                            &runner.clock(), &BatchClock::remainingTextChanged, this,
                            [&](const QString &text) { remainingMidTask = text; });
                        for (int tick = 0; tick < 100; ++tick)
                            runner.clock().advanceOneSecond();
                        disconnect(watch);
                    }
                });
            }, Qt::QueuedConnection);
        });
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path(),
                             QStringLiteral(" -c:v libx264 -preset ultrafast -c:a aac -vf realtime=speed=40 -stats_period 0.05")),
                        settings);
        QVERIFY(finished.wait(60000));
        QCOMPARE(Statuses(model), QStringList{"Complete"});

        // The encoder's readings, from the lines each read had completed.
        static const QRegularExpression timeField(QStringLiteral("time=(\\d+):(\\d+):(\\d+(?:\\.\\d+)?)"));
        const auto readingsIn = [](const QByteArray &text) {
            const QString lines = QString::fromUtf8(text.first(qMax(text.lastIndexOf('\r'), text.lastIndexOf('\n')) + 1));
            QList<double> readings;
            for (const QRegularExpressionMatch &m : timeField.globalMatch(lines))
                readings << m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
            return readings;
        };
        const QList<double> all = readingsIn(output);
        QVERIFY2(all.size() >= 3, output.constData());
        QVERIFY(!steps.isEmpty());

        int before = 0;
        bool moved = false;
        for (const Step &step : std::as_const(steps)) {
            const QList<double> readings = readingsIn(step.output);
            const QString where = QStringLiteral("bar %1 after %2 readings").arg(step.current).arg(readings.size());
            QVERIFY2(step.current >= before, qPrintable(where));
            if (readings.size() < all.size())
                QVERIFY2(step.current < 100, qPrintable(where));
            bool matches = step.current == 0;
            for (double reading : readings)
                matches = matches || progressPercent(reading, 20).value_or(-1) == step.current;
            QVERIFY2(matches, qPrintable(where));
            moved = moved || (step.current > 0 && step.current < 100);
            before = step.current;
        }
        QVERIFY(moved);
        QCOMPARE(steps.last().current, progressPercent(all.last(), 20).value_or(-1));
        QVERIFY2(!remainingMidTask.isEmpty() && remainingMidTask != QStringLiteral("00:00:00"),
                 qPrintable(remainingMidTask));
    }

    void rangeGivesThatLength_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<double>("seconds");
        QTest::newRow("from a start to the end") << "00:00:00.5" << "00:00:02.00" << 1.5;
        QTest::newRow("from the start for a while") << "00:00:00.0" << "00:00:01.2" << 1.2;
        QTest::newRow("in the middle") << "00:00:00.4" << "00:00:01.5" << 1.1;
    }
    void rangeGivesThatLength()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(double, seconds);
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("two-seconds.mp4")), QStringLiteral("00:00:02.00"), start, end);
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path(), Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        const double length = ProbedSeconds(tmp.path() + QStringLiteral("/two-seconds.mp4"));
        // Within two frames at 25 per second (the audio may run a little longer).
        QVERIFY2(qAbs(length - seconds) <= 0.081, qPrintable(QString::number(length)));
    }

    // A profile value that opens a quote and never closes it (a title typed
    // as title="My clip) stays inside its own parameter: the task's range
    // still reaches the encoder, and the output is the range's length.
    void openQuoteInAProfileValue_keepsTheRange()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("p.kvp"));
        QVERIFY(TestSupport::WriteFile(path, "[Main]\nPara=3\n0=V\n1=A\n2=T\n"
                                             "[V]\nSort=1\nReadOnly=1\nList=0\ncmd=-c:v\nValue=mpeg4\n"
                                             "[A]\nSort=2\nReadOnly=1\nList=0\ncmd=-c:a\nValue=aac\n"
                                             "[T]\nSort=3\nList=0\ncmd=-metadata\n"));
        std::optional<Profile> profile = Profile::load(path).value();
        QVERIFY(profile);
        profile->setTexts([](int, const QString &name) {
            return name == QLatin1String("T") ? QStringLiteral("title=\"My clip") : QString();
        });
        QDir().mkpath(tmp.filePath(QStringLiteral("out")));
        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("two-seconds.mp4")), QStringLiteral("00:00:02.00"),
                QStringLiteral("00:00:00.4"), QStringLiteral("00:00:01.5"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(planBatch(model, tmp.filePath(QStringLiteral("out")), QStringLiteral(".mp4"),
                                  encoderArguments(*profile))
                            .jobs,
                        Settings());
        QVERIFY(finished.wait(60000));
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        const double length = ProbedSeconds(tmp.filePath(QStringLiteral("out/two-seconds.mp4")));
        QVERIFY2(qAbs(length - 1.1) <= 0.081, qPrintable(QString::number(length)));
    }

    // Two inputs that give the same output name (one base name from two
    // folders, or with two extensions) both keep their conversion under
    // "Overwrite": the second is numbered, while a file that was there before
    // the batch is replaced as the user chose. The fixtures differ in frame
    // size, so each output shows which input it came from.
    void sameOutputNameInOneBatch_data()
    {
        QTest::addColumn<QString>("first");   // relative to the temporary folder
        QTest::addColumn<QString>("second");
        QTest::newRow("one base name from two folders") << "a/clip5.avi" << "b/clip5.avi";
        QTest::newRow("one base name with two extensions") << "a/clip5.avi" << "a/clip5.vob";
    }
    void sameOutputNameInOneBatch()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTemporaryDir tmp;
        const QString root = tmp.path() + QLatin1Char('/');
        const QString out = root + QStringLiteral("out");
        for (const char *dir : {"a", "b", "out"})
            QVERIFY(QDir(root).mkpath(QLatin1String(dir)));
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.avi")), root + first));
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.vob")), root + second));
        QCOMPARE(ProbedFrameSize(root + first), QStringLiteral("160x120"));
        QCOMPARE(ProbedFrameSize(root + second), QStringLiteral("192x144"));
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("/clip5.mp4"), "from before the batch"));

        TaskListModel model;
        AddTask(model, root + first, QStringLiteral("00:00:01.00"));
        AddTask(model, root + second, QStringLiteral("00:00:01.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;  // "Overwrite"
        runner.runBatch(Jobs(model, out, Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));

        QCOMPARE(finished.first(), (QList<QVariant>{0, 2}));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete"}));
        QCOMPARE(Entries(out), (QStringList{"clip5.mp4", "clip5_2.mp4"}));
        QCOMPARE(ProbedFrameSize(out + QStringLiteral("/clip5.mp4")), QStringLiteral("160x120"));
        QCOMPARE(ProbedFrameSize(out + QStringLiteral("/clip5_2.mp4")), QStringLiteral("192x144"));
    }

    // An earlier task never writes onto a later (or earlier) task's input:
    // with the output folder being the input folder, the user's a.mp4 keeps
    // its bytes under "Overwrite" and is what its own task converts. The
    // inputs differ in frame size, so each output shows which input it came
    // from.
    void outputNeverReplacesAnInputOfTheBatch_data()
    {
        QTest::addColumn<QStringList>("order");     // inputs, first task first
        QTest::addColumn<QStringList>("outputs");   // the output of each, in that order
        QTest::newRow("the input converted later")
            << QStringList{"a.avi", "a.mp4"} << QStringList{"a_1.mp4", "a_2.mp4"};
        QTest::newRow("the input converted earlier")
            << QStringList{"a.mp4", "a.avi"} << QStringList{"a_1.mp4", "a_2.mp4"};
    }
    void outputNeverReplacesAnInputOfTheBatch()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, outputs);
        QTemporaryDir tmp;
        const QString dir = tmp.path();
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.avi")), dir + QStringLiteral("/a.avi")));
        QProcess make;
        make.start(TestSupport::RealEncoderPath(),
                   {"-v", "error", "-nostdin", "-f", "lavfi", "-i", "testsrc=size=192x144:rate=25:duration=1",
                    "-c:v", "mpeg4", dir + QStringLiteral("/a.mp4")});
        QVERIFY(make.waitForFinished(60000) && make.exitCode() == 0);
        const QByteArray userFile = TestSupport::ReadFile(dir + QStringLiteral("/a.mp4"));
        QVERIFY(!userFile.isEmpty());
        const QHash<QString, QString> frameSize{{"a.avi", "160x120"}, {"a.mp4", "192x144"}};

        TaskListModel model;
        for (const QString &name : order)
            AddTask(model, dir + QLatin1Char('/') + name, QStringLiteral("00:00:01.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;  // "Overwrite"
        runner.runBatch(Jobs(model, dir, Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));

        QCOMPARE(finished.first(), (QList<QVariant>{0, 2}));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete"}));
        QVERIFY2(TestSupport::ReadFile(dir + QStringLiteral("/a.mp4")) == userFile, "the user's a.mp4 was replaced");
        QCOMPARE(Entries(dir), (QStringList{"a.avi", "a.mp4"} + outputs));
        for (int task = 0; task < order.size(); ++task)
            QCOMPARE(ProbedFrameSize(dir + QLatin1Char('/') + outputs.at(task)), frameSize.value(order.at(task)));
    }

    // A link another user planted in a shared output folder, at the name the
    // encoder's file had (the process id is no secret) or at the output's
    // name, never makes the batch write the file it leads to.
    void plantedLink_isNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("linkName");  // "$PID": this process's id
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QString>("output");
        QTest::newRow("at the partial name") << ".clip.part-$PID.mp4" << false << "clip.mp4";
        QTest::newRow("at the output, Overwrite") << "clip.mp4" << false << "clip.mp4";
        QTest::newRow("at the output, Not overwrite") << "clip.mp4" << true << "clip_1.mp4";
    }
    void plantedLink_isNeverWrittenThrough()
    {
        QFETCH(QString, linkName);
        QFETCH(bool, rename);
        QFETCH(QString, output);
        linkName.replace(QStringLiteral("$PID"), QString::number(QCoreApplication::applicationPid()));
        QTemporaryDir tmp;
        const QString out = tmp.filePath(QStringLiteral("out"));
        const QString victim = tmp.filePath(QStringLiteral("elsewhere/victim.mp4"));
        QVERIFY(QDir().mkpath(out) && QDir().mkpath(tmp.filePath(QStringLiteral("elsewhere"))));
        QVERIFY(TestSupport::WriteFile(victim, "someone's data"));
        QVERIFY(QFile::link(victim, out + QLatin1Char('/') + linkName));

        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("clip.avi")), QStringLiteral("00:00:01.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        settings.renameExisting = rename;
        runner.runBatch(Jobs(model, out, Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));

        QCOMPARE(Statuses(model), QStringList{"Complete"});
        QCOMPARE(TestSupport::ReadFile(victim), QByteArray("someone's data"));
        const QFileInfo written(out + QLatin1Char('/') + output);
        QVERIFY(written.isFile() && !written.isSymLink());
        QVERIFY(Decodes(written.filePath()));
    }

    // A name taken from a long input name is held to the limit a typed name
    // is held to, so its output, numbered or not, fits the file system.
    void longInputName_convertsUnderAShortenedName_data()
    {
        QTest::addColumn<QString>("base");  // of the input, which ends in ".avi"
        QTest::addColumn<bool>("outputTaken");
        QTest::addColumn<bool>("rename");
        // Two-byte letters, so that a cut must fall between characters.
        QTest::newRow("246 bytes") << QString(121, QChar(0xe9)) << false << false;
        QTest::newRow("255 bytes, numbered under Not overwrite")
            << QString(125, QChar(0xe9)) + QStringLiteral("a") << true << true;
    }
    void longInputName_convertsUnderAShortenedName()
    {
        QFETCH(QString, base);
        QFETCH(bool, outputTaken);
        QFETCH(bool, rename);
        QTemporaryDir tmp;
        const QString input = tmp.filePath(base + QStringLiteral(".avi"));
        const QString out = tmp.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        QVERIFY(QFile::copy(TestSupport::Fixture(QStringLiteral("clip.avi")), input));
        if (outputTaken)
            QVERIFY(TestSupport::WriteFile(out + QLatin1Char('/') + base + QStringLiteral(".mp4"), "kept"));

        TaskListModel model;
        AddTask(model, input, QStringLiteral("00:00:01.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        settings.renameExisting = rename;
        runner.runBatch(Jobs(model, out, Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));

        QVERIFY2(Statuses(model) == QStringList{"Complete"}, qPrintable(Detail(model, 0)));
        QStringList written = Entries(out);
        if (outputTaken)
            written.removeOne(base + QStringLiteral(".mp4"));
        QCOMPARE(written.size(), 1);
        const QString name = written.first();
        QVERIFY2(name.toUtf8().size() <= 255 && name.endsWith(QStringLiteral(".mp4")), qPrintable(name));
        QVERIFY2(base.startsWith(name.chopped(4)), qPrintable(name));
        QVERIFY(Decodes(out + QLatin1Char('/') + name));
    }

    void corruptInputFails()
    {
        QTemporaryDir tmp;
        TaskListModel model;
        AddTask(model, TestSupport::Fixture(QStringLiteral("clip.mp4")), QStringLiteral("00:00:01.00"));
        AddTask(model, TestSupport::Fixture(QStringLiteral("truncated.mp4")), QString());
        AddTask(model, TestSupport::Fixture(QStringLiteral("two-seconds.mp4")), QStringLiteral("00:00:02.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, tmp.path(), Mpeg4Aac), settings);
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.first(), (QList<QVariant>{1, 3}));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Failed", "Complete"}));
        QVERIFY2(Detail(model, 1).contains(QStringLiteral("truncated.mp4")), qPrintable(Detail(model, 1)));
        QCOMPARE(Entries(tmp.path()), (QStringList{"clip.mp4", "two-seconds.mp4"}));
    }

    // The encoder exits 0 on an input that ends early, with what it could
    // read; that is no plain success. The probe read each input as 10 s.
    void shortOutput_endsCompleteWithWarnings_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("why");  // part of the task's detail
        QTest::newRow("second half cut off") << "cut" << "Complete with warnings" << "File ended prematurely";
        QTest::newRow("shortened after it was probed") << "shorter" << "Complete with warnings" << "s long, but 10.0 s";
        QTest::newRow("whole") << "none" << "Complete" << "";
    }
    void shortOutput_endsCompleteWithWarnings()
    {
        QFETCH(QString, damage);
        QFETCH(QString, status);
        QFETCH(QString, why);
        QTemporaryDir tmp;
        const QString input = tmp.path() + QStringLiteral("/in.mkv");
        QVERIFY(MakeClip(input, damage == QLatin1String("shorter") ? 4 : 10));
        if (damage == QLatin1String("cut"))
            QVERIFY(CutOff(input, 0.5));
        const QString out = tmp.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));

        TaskListModel model;
        AddTask(model, input, QStringLiteral("00:00:10.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(Jobs(model, out, Mpeg4Aac), Settings());
        QVERIFY(finished.wait(60000));

        QCOMPARE(finished.first(), (QList<QVariant>{0, 1}));
        QCOMPARE(Statuses(model), QStringList{status});
        QVERIFY2(Detail(model, 0).contains(why), qPrintable(Detail(model, 0)));
        // What was written is kept: the user decides what to do with it.
        QVERIFY(QFileInfo::exists(out + QStringLiteral("/in.mp4")));
        if (damage != QLatin1String("none"))
            QVERIFY(ProbedSeconds(out + QStringLiteral("/in.mp4")) < 9);
    }

    // A profile that makes only video cannot use an input without any, and
    // one that makes only audio an input without audio: the task fails with
    // a sentence a user understands before any encoder runs.
    void profileThatCannotApply_failsBeforeTheEncoder_data()
    {
        QTest::addColumn<QStringList>("inputSwitches");
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("why");  // the task's detail; empty: it converts
        QTest::newRow("no video for a GIF") << QStringList{QStringLiteral("-vn")} << " -c:v gif -an" << ".gif"
                                            << "This file has no video, and the profile makes only video (GIF).";
        QTest::newRow("no audio for an MP3") << QStringList{QStringLiteral("-an")} << " -vn -c:a libmp3lame"
                                             << ".mp3"
                                             << "This file has no audio, and the profile makes only audio (MP3).";
        QTest::newRow("audio alone into a video profile") << QStringList{QStringLiteral("-vn")} << Mpeg4Aac << ".mp4"
                                                          << "";
        QTest::newRow("video with sound into a GIF") << QStringList() << " -c:v gif -an" << ".gif" << "";
    }
    void profileThatCannotApply_failsBeforeTheEncoder()
    {
        QFETCH(QStringList, inputSwitches);
        QFETCH(QString, arguments);
        QFETCH(QString, extension);
        QFETCH(QString, why);
        QTemporaryDir tmp;
        const QString input = tmp.path() + QStringLiteral("/in.mkv");
        QVERIFY(MakeClip(input, 1, inputSwitches));

        TaskListModel model;
        Task task = model.task(AddTask(model, input, QStringLiteral("00:00:01.00")));
        task.newExt.clear();  // the output takes the profile's type
        // As the probe helper reports the input.
        task.container = QStringLiteral("matroska,webm");
        task.streams.clear();
        if (!inputSwitches.contains(QStringLiteral("-vn")))
            task.streams << MediaStream{MediaStream::Kind::Video, QStringLiteral("mpeg4")};
        if (!inputSwitches.contains(QStringLiteral("-an")))
            task.streams << MediaStream{MediaStream::Kind::Audio, QStringLiteral("mp2")};
        task.streamsKnown = true;
        model.updateTask(task);
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QSignalSpy commands(&runner, &BatchRunner::commandStarted);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(planBatch(model, tmp.path(), extension, TestSupport::Words(arguments)).jobs, Settings());
        QVERIFY(finished.wait(60000));

        if (why.isEmpty()) {
            QCOMPARE(Statuses(model), QStringList{QStringLiteral("Complete")});
            return;
        }
        QCOMPARE(finished.first(), (QList<QVariant>{1, 1}));
        QCOMPARE(Statuses(model), QStringList{QStringLiteral("Failed")});
        QCOMPARE(Detail(model, 0), why);
        QCOMPARE(commands.size(), 0);
        QCOMPARE(runner.totalPercent(), 100);
    }

    void stopDuringTheSecondTask()
    {
        QTemporaryDir tmp;
        const QString out = tmp.path() + QStringLiteral("/out");
        QDir().mkpath(out);
        QVERIFY(TestSupport::WriteFile(out + QStringLiteral("/b.mp4"), "kept"));
        // The second input is long, so that its conversion is surely still
        // running when Stop comes.
        const QString clip = TestSupport::Fixture(QStringLiteral("two-seconds.mp4"));
        QVERIFY(QFile::copy(clip, tmp.path() + QStringLiteral("/a.mp4")));
        QVERIFY(QFile::copy(clip, tmp.path() + QStringLiteral("/c.mp4")));
        QProcess make;
        make.start(TestSupport::RealEncoderPath(),
                   {"-v", "error", "-nostdin", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=60",
                    "-c:v", "mpeg4", tmp.path() + QStringLiteral("/b.mp4")});
        QVERIFY(make.waitForFinished(60000) && make.exitCode() == 0);
        TaskListModel model;
        AddTask(model, tmp.path() + QStringLiteral("/a.mp4"), QStringLiteral("00:00:02.00"));
        AddTask(model, tmp.path() + QStringLiteral("/b.mp4"), QStringLiteral("00:01:00.00"));
        AddTask(model, tmp.path() + QStringLiteral("/c.mp4"), QStringLiteral("00:00:02.00"));
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        // Stop once the second encoder has begun writing its output.
        bool secondRunning = false;
        connect(&runner, &BatchRunner::jobStarted, this, [&](quint64 id) { secondRunning = model.rowOfTask(id) == 1; });
        QSignalSpy stopped(&runner, &BatchRunner::batchStopped);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        Settings settings;
        runner.runBatch(Jobs(model, out, Mpeg4Aac + QStringLiteral(" -vf scale=1280:720,boxblur=10")), settings);
        QTRY_VERIFY_WITH_TIMEOUT(secondRunning, 60000);
        QTRY_VERIFY(Entries(out).join(QLatin1Char(' ')).contains(QStringLiteral(".part-")));
        runner.stop();
        QCOMPARE(runner.state(), BatchState::StopRequested);
        QVERIFY(stopped.wait(30000));

        QCOMPARE(Statuses(model), (QStringList{"Complete", "Stop", "OK"}));
        QCOMPARE(Entries(out), (QStringList{"a.mp4", "b.mp4"}));
        QCOMPARE(TestSupport::ReadFile(out + QStringLiteral("/b.mp4")), QByteArray("kept"));
        QCOMPARE(ChildProcesses(), 0);
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBatchEncoder)
#include "tst_batchencoder.moc"
