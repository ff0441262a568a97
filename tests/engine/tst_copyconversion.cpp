// Streams copied as they are, by the batch runner with the real encoder and
// the shipped MP4 profile, on clips made at test time.
#include "BatchTest.h"

#include "TestSupport.h"
#include "engine/ProbeHelper.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace BatchTest;

namespace {

// A 3-second 160x120 H.264 clip at 10 frames a second with a keyframe each
// second, and stereo AAC at 128 kb/s: a phone clip in small.
bool MakePhoneClip(const QString &path)
{
    QProcess make;
    make.start(TestSupport::RealEncoderPath(),
               {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10:duration=3", "-f", "lavfi",
                "-i", "sine=sample_rate=48000:duration=3", "-ac", "2", "-c:v", "libx264", "-g", "10", "-pix_fmt",
                "yuv420p", "-c:a", "aac", "-b:a", "128k", path});
    return make.waitForFinished(60000) && make.exitStatus() == QProcess::NormalExit && make.exitCode() == 0;
}

// The task as the window makes it: probed by the helper, over this range.
void AddProbedTask(TaskListModel &model, const QString &input, double startSec, double endSec)
{
    Task task = newTask(input, QString());
    applyProbe(task, TestSupport::HelperProbe(input));
    if (startSec >= 0) {
        task.startSec = startSec;
        task.endSec = endSec;
    }
    model.appendTask(task);
}

// Per stream: "codec_name|width|height|nb_frames".
QStringList StreamFacts(const QString &path)
{
    const QString text = QString::fromUtf8(
        TestSupport::RunProgram(QStringLiteral("ffprobe"),
                                {"-v", "error", "-show_entries", "stream=codec_name,width,height,nb_frames", "-of",
                                 "csv=p=0", path},
                                QByteArray(), false)
            .output);
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int VideoFrames(const QString &path)
{
    return StreamFacts(path).value(0).section(QLatin1Char(','), 3, 3).toInt();
}

QStringList ShippedMp4Arguments()
{
    const std::optional<Profile> profile =
        Profile::load(QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/MP4 (H.264 + AAC).kvp")).value();
    return profile ? encoderArguments(*profile) : QStringList();
}

} // namespace

class TestCopyConversion final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_clip;

    // Runs the batch over model into out; the encoder's arguments of its
    // only job, and what the runner said it copied and encoded.
    struct Ran
    {
        QStringList arguments;
        QStringList copied, encoded;
        int current = -1, total = -1;  // the bars as the batch left them
    };
    Ran RunBatch(TaskListModel &model, const QString &out, const Settings &settings)
    {
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        QObject::connect(&runner, &BatchRunner::streamsChosen, &model, &TaskListModel::setStreamsChosen);
        QSignalSpy commands(&runner, &BatchRunner::commandStarted);
        QSignalSpy chosen(&runner, &BatchRunner::streamsChosen);
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        QSignalSpy bars(&runner, &BatchRunner::progressChanged);
        runner.runBatch(planBatch(model, out, QStringLiteral(".mp4"), ShippedMp4Arguments()).jobs, settings);
        if (!finished.wait(60000) || commands.size() != 1 || chosen.size() != 1)
            return {};
        Ran ran{commands.first().at(2).toStringList(), chosen.first().at(1).toStringList(),
                chosen.first().at(2).toStringList()};
        if (!bars.isEmpty()) {
            ran.current = bars.last().at(0).toInt();
            ran.total = bars.last().at(1).toInt();
        }
        return ran;
    }

private slots:
    void initTestCase()
    {
        if (TestSupport::RealEncoderPath().isEmpty())
            QSKIP("no encoder on this machine");
        m_clip = m_dir.filePath(QStringLiteral("phone.mp4"));
        QVERIFY(MakePhoneClip(m_clip));
    }

    // At its original size the MP4 profile asks for what the clip holds:
    // both streams are copied, and the output holds the same streams.
    void originalSize_copiesBothStreams()
    {
        QTemporaryDir out;
        TaskListModel model;
        AddProbedTask(model, m_clip, -1, -1);
        const Ran ran = RunBatch(model, out.path(), Settings());
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        const QString args = ran.arguments.join(QLatin1Char(' '));
        QVERIFY2(args.contains(QStringLiteral("-c:v copy")) && args.contains(QStringLiteral("-c:a copy")),
                 qPrintable(args));
        QVERIFY2(!args.contains(QStringLiteral("libx264")), qPrintable(args));
        QCOMPARE(ran.copied, (QStringList{"video (h264)", "audio track 1 (aac)"}));
        QCOMPARE(ran.encoded, QStringList());
        QCOMPARE(model.task(0).copiedStreams, ran.copied);
        // Done in a fraction of a second, and the bars say so.
        QCOMPARE(ran.current, 100);
        QCOMPARE(ran.total, 100);
        QCOMPARE(StreamFacts(out.filePath(QStringLiteral("phone.mp4"))), StreamFacts(m_clip));
    }

    // A copy done in a moment counts little towards the batch: after it the
    // total bar does not claim most of the work done while an encode is to
    // come. The whole clip copied, then a range of it cut exactly.
    void copiedTask_countsLittleInTheTotal()
    {
        QTemporaryDir out;
        TaskListModel model;
        AddProbedTask(model, m_clip, -1, -1);
        AddProbedTask(model, m_clip, 1.5, 2.5);
        Task second = model.task(1);
        second.newName = QStringLiteral("range");
        model.updateTask(second);
        BatchRunner runner(TestSupport::RealEncoderPath());
        FollowReports(runner, model);
        int totalAtSecondStart = -1;
        QObject::connect(&runner, &BatchRunner::streamsChosen, &runner, [&](quint64 id) {
            if (id == second.id)
                totalAtSecondStart = runner.totalPercent();
        });
        QSignalSpy finished(&runner, &BatchRunner::batchFinished);
        runner.runBatch(planBatch(model, out.path(), QStringLiteral(".mp4"), ShippedMp4Arguments()).jobs, Settings());
        QVERIFY(finished.wait(60000));
        QCOMPARE(Statuses(model), (QStringList{"Complete", "Complete"}));
        // 3 s copied at a fiftieth against 1 s encoded: 6 %, where counting
        // the seconds alike would say 75 %.
        QVERIFY2(totalAtSecondStart >= 0 && totalAtSecondStart <= 10, qPrintable(QString::number(totalAtSecondStart)));
        QCOMPARE(runner.totalPercent(), 100);
    }

    // The same with the General choice off: encoded.
    void copyTurnedOff_encodes()
    {
        QTemporaryDir out;
        TaskListModel model;
        AddProbedTask(model, m_clip, -1, -1);
        Settings settings;
        settings.copyFitting = false;
        const Ran ran = RunBatch(model, out.path(), settings);
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        QVERIFY2(!ran.arguments.contains(QStringLiteral("copy")), qPrintable(ran.arguments.join(QLatin1Char(' '))));
        QCOMPARE(ran.copied, QStringList());
    }

    // A range from 1.5 s to 2.5 s: cut exactly, the video is encoded and has
    // the range's ten frames; with the fast cut it is copied from the
    // keyframe at 1 s, so it starts early and holds more.
    void range_exactOrFastCut_data()
    {
        QTest::addColumn<bool>("fastCut");
        QTest::newRow("exact cut") << false;
        QTest::newRow("fast cut at keyframes") << true;
    }
    void range_exactOrFastCut()
    {
        QFETCH(bool, fastCut);
        QTemporaryDir out;
        TaskListModel model;
        AddProbedTask(model, m_clip, 1.5, 2.5);
        Settings settings;
        settings.fastCut = fastCut;
        const Ran ran = RunBatch(model, out.path(), settings);
        QCOMPARE(Statuses(model), QStringList{"Complete"});
        const QString args = ran.arguments.join(QLatin1Char(' '));
        QCOMPARE(args.contains(QStringLiteral("-c:v copy")), fastCut);
        QVERIFY2(args.contains(QStringLiteral("-c:a copy")), qPrintable(args));
        const int frames = VideoFrames(out.filePath(QStringLiteral("phone.mp4")));
        if (fastCut)
            QVERIFY2(frames > 11, qPrintable(QString::number(frames)));
        else
            QVERIFY2(qAbs(frames - 10) <= 1, qPrintable(QString::number(frames)));
    }
};

QTEST_GUILESS_MAIN(TestCopyConversion)
#include "tst_copyconversion.moc"
