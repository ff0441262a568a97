// The profiles that ship with the program, run through the real encoder: the
// argument string is built from each profile file exactly as a batch builds
// it, and every choice a user can pick must give a working conversion.

#include "engine/EncoderArguments.h"
#include "engine/JobArguments.h"
#include "platform/PathText.h"
#include "profiles/IniFile.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "profiles/ProfileFiles.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <utility>

namespace {

QString ShippedProfileDir()
{
    return QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles");
}

// What the encoder's probe must read back from a default conversion. An empty
// brand is not checked; an empty codec means no stream of that kind.
struct Expected
{
    QString format, brand, video, audio;
};

const QMap<QString, Expected> &ExpectedResults()
{
    static const QString isoMedia = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    static const QMap<QString, Expected> expected{
        {QStringLiteral("MP4 (H.264 + AAC)"), {isoMedia, QStringLiteral("isom"), QStringLiteral("h264"), QStringLiteral("aac")}},
        {QStringLiteral("MP4 (MPEG-4 + AAC)"), {isoMedia, QStringLiteral("isom"), QStringLiteral("mpeg4"), QStringLiteral("aac")}},
        {QStringLiteral("AVI (MPEG-4 + MP3)"), {QStringLiteral("avi"), {}, QStringLiteral("mpeg4"), QStringLiteral("mp3")}},
        {QStringLiteral("WMV (Windows Media 8 + WMA)"), {QStringLiteral("asf"), {}, QStringLiteral("wmv2"), QStringLiteral("wmav2")}},
        {QStringLiteral("MOV (H.264 + AAC)"), {isoMedia, QStringLiteral("qt"), QStringLiteral("h264"), QStringLiteral("aac")}},
        {QStringLiteral("MPEG-2 for DVD players (.mpg)"), {QStringLiteral("mpeg"), {}, QStringLiteral("mpeg2video"), QStringLiteral("mp2")}},
        {QStringLiteral("VOB (MPEG-2 + AC-3)"), {QStringLiteral("mpeg"), {}, QStringLiteral("mpeg2video"), QStringLiteral("ac3")}},
        {QStringLiteral("FLV (Flash Video + MP3)"), {QStringLiteral("flv"), {}, QStringLiteral("flv1"), QStringLiteral("mp3")}},
        {QStringLiteral("MKV (H.264 + AAC)"), {QStringLiteral("matroska,webm"), {}, QStringLiteral("h264"), QStringLiteral("aac")}},
        {QStringLiteral("WebM (VP9 + Opus)"), {QStringLiteral("matroska,webm"), {}, QStringLiteral("vp9"), QStringLiteral("opus")}},
        {QStringLiteral("3GP for phones (H.263 + AAC)"), {isoMedia, QStringLiteral("3gp4"), QStringLiteral("h263"), QStringLiteral("aac")}},
        {QStringLiteral("MP3 audio only"), {QStringLiteral("mp3"), {}, {}, QStringLiteral("mp3")}},
        {QStringLiteral("Animated GIF"), {QStringLiteral("gif"), {}, QStringLiteral("gif"), {}}},
        {QStringLiteral("MP4 (H.265 + AAC)"), {isoMedia, QStringLiteral("isom"), QStringLiteral("hevc"), QStringLiteral("aac")}},
        {QStringLiteral("MKV (AV1 + Opus)"), {QStringLiteral("matroska,webm"), {}, QStringLiteral("av1"), QStringLiteral("opus")}},
        // A remux of the test's input: its MPEG-4 and AAC as they are.
        {QStringLiteral("MKV (keep all streams)"), {QStringLiteral("matroska,webm"), {}, QStringLiteral("mpeg4"), QStringLiteral("aac")}},
        {QStringLiteral("M4A audio (AAC)"), {isoMedia, QStringLiteral("M4A"), {}, QStringLiteral("aac")}},
        {QStringLiteral("FLAC audio (lossless)"), {QStringLiteral("flac"), {}, {}, QStringLiteral("flac")}},
        {QStringLiteral("Opus audio"), {QStringLiteral("ogg"), {}, {}, QStringLiteral("opus")}},
    };
    return expected;
}

// What the size dialog puts into the "Video Size" row in place of "Custom Size".
const QString TypedSize = QStringLiteral("320x240");

// One encoder run and what came of it.
struct Job
{
    QString label;
    QStringList arguments;  // as convertArgumentList gives them
    QString output;
    int exitCode = -1;
    QString log;      // the encoder's output, for failure messages
    QString report;   // the probe's report on the output, when asked for
};

// Runs many conversions of one input quickly. Starting the encoder costs far
// more than converting a tiny clip, so several conversions share one process
// (the encoder writes one output per argument group); when such a run fails,
// each of its conversions runs again alone so the failure is pinned on the
// choice that caused it.
class JobRunner final
{
public:
    JobRunner(QString encoder, QString input, QList<Job> &jobs)
        : m_encoder(std::move(encoder)), m_input(std::move(input)), m_jobs(jobs) {}

    void Start(qsizetype perProcess, int parallel)
    {
        m_parallel = parallel;
        QList<qsizetype> group;
        for (qsizetype i = 0; i < m_jobs.size(); ++i) {
            if (!SharesInput(m_jobs.at(i))) {
                m_queue.append(QList<qsizetype>{i});
                continue;
            }
            group.append(i);
            if (group.size() == perProcess) {
                m_queue.append(group);
                group.clear();
            }
        }
        if (!group.isEmpty())
            m_queue.append(group);
        Next();
    }

    bool Done() const { return m_queue.isEmpty() && m_running == 0; }

private:
    // The first three arguments are "-y", "-i" and the input; a conversion
    // whose list starts any other way runs on its own.
    bool SharesInput(const Job &job) const
    {
        return job.arguments.mid(0, 3) == QStringList{QStringLiteral("-y"), QStringLiteral("-i"), m_input};
    }

    void Next()
    {
        while (m_running < m_parallel && !m_queue.isEmpty())
            Launch(m_queue.takeFirst());
    }

    void Launch(const QList<qsizetype> &group)
    {
        QStringList args{QStringLiteral("-hide_banner")};
        args += m_jobs.at(group.first()).arguments;
        for (qsizetype k = 1; k < group.size(); ++k)
            args += m_jobs.at(group.at(k)).arguments.mid(3);

        auto *process = new QProcess(&m_context);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        ++m_running;
        auto finish = [this, process, group](int exitCode) {
            const QString log = QString::fromUtf8(process->readAll());
            process->deleteLater();
            --m_running;
            if (exitCode != 0 && group.size() > 1) {
                for (qsizetype i : group)
                    m_queue.prepend(QList<qsizetype>{i});
            } else {
                for (qsizetype i : group) {
                    m_jobs[i].exitCode = exitCode;
                    m_jobs[i].log = log;
                }
            }
            Next();
        };
        QObject::connect(process, &QProcess::finished, &m_context,
                         [finish](int code, QProcess::ExitStatus status) {
                             finish(status == QProcess::NormalExit ? code : -1);
                         });
        QObject::connect(process, &QProcess::errorOccurred, &m_context,
                         [finish](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart)
                                 finish(-1);
                         });
        process->start(m_encoder, args);
    }

    QString m_encoder, m_input;
    QList<Job> &m_jobs;
    QList<QList<qsizetype>> m_queue;
    int m_parallel = 1;
    int m_running = 0;
    QObject m_context;
};

// The report's lines naming the format and the streams of one input.
QString InputFormat(const QString &report)
{
    static const QRegularExpression re(QStringLiteral("Input #\\d+, ([^ ]+), from"));
    return re.match(report).captured(1);
}

QString Brand(const QString &report)
{
    static const QRegularExpression re(QStringLiteral("major_brand\\s*:\\s*(\\S+)"));
    return re.match(report).captured(1);
}

QString StreamCodec(const QString &report, const QString &kind)
{
    const QRegularExpression re(QStringLiteral("Stream #[^\\n]*: %1: ([A-Za-z0-9_]+)").arg(kind));
    return re.match(report).captured(1);
}

QString findVideoLine(const QString &report)
{
    static const QRegularExpression re(QStringLiteral("Stream #[^\\n]*: Video: [^\\n]*"));
    return re.match(report).captured(0);
}

// The arguments of the profile as loaded, with one parameter's text
// replaced as a choice in its editor would replace it.
QStringList ArgumentsWith(Profile profile, const QString &overName = QString(), const QString &overText = QString())
{
    QHash<QString, QString> texts;
    for (const ProfileParameter &p : profile.parameters())
        texts.insert(asciiLower(p.name), asciiLower(p.name) == asciiLower(overName) ? overText : p.text);
    profile.setTexts([texts](int, const QString &name) { return texts.value(asciiLower(name)); });
    return encoderArguments(profile);
}

// The command line a batch runs for input with this profile's
// arguments: the profile's switches made fit for the input and the container.
QStringList BatchCommand(const QString &input, const QStringList &profileArguments, const QString &output)
{
    JobInput in;
    in.inputPath = input;
    const JobArguments built = buildJobArguments(profileArguments, in, QFileInfo(output).suffix(), FrameTiming::Auto);
    return convertArgumentList(input, QString(), built.arguments, output);
}

QString Tail(const QString &log)
{
    QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(qMax<qsizetype>(0, lines.size() - 8)).join(QLatin1Char('\n'));
}

QString JobFailure(const Job &job)
{
    return QStringLiteral("%1\n  arguments: %2\n  exit code %3, encoder said:\n%4")
        .arg(job.label, job.arguments.join(QLatin1Char(' ')))
        .arg(job.exitCode)
        .arg(Tail(job.log));
}

bool Converted(const Job &job)
{
    return job.exitCode == 0 && QFileInfo(job.output).size() > 0;
}

} // namespace

class TestShippedProfiles final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_encoder, m_input;
    QStringList m_profiles;
    QList<Job> m_jobs;
    QMap<QString, qsizetype> m_defaultJob, m_typedSizeJob;
    // (profile, row, choice, job)
    struct ChoiceRun { QString profile, key, choice; qsizetype job; };
    QList<ChoiceRun> m_choiceRuns;

    qsizetype AddJob(const QString &label, const QStringList &profileArguments, const QString &ext,
                     QHash<QStringList, qsizetype> &byArgs)
    {
        // Choices that give the same arguments ("Custom Size" and
        // "Original Size", say) are the same conversion.
        if (byArgs.contains(profileArguments))
            return byArgs.value(profileArguments);
        Job job;
        job.label = label;
        job.output = m_dir.filePath(QStringLiteral("out/%1%2").arg(m_jobs.size()).arg(ext));
        job.arguments = BatchCommand(m_input, profileArguments, job.output);
        m_jobs.append(job);
        byArgs.insert(profileArguments, m_jobs.size() - 1);
        return m_jobs.size() - 1;
    }

    void PlanJobs(const QString &name)
    {
        const QString path = ShippedProfileDir() + QLatin1Char('/') + name + QStringLiteral(".kvp");
        const std::optional<Profile> profile = Profile::load(path).value();
        QVERIFY2(profile, qPrintable(path));
        QVERIFY2(profile->fault().isEmpty(), qPrintable(name + QStringLiteral(": ") + profile->fault()));
        const QString ext = profile->outputExtension();
        QHash<QStringList, qsizetype> byArgs;
        m_defaultJob.insert(name, AddJob(name + QStringLiteral(" / defaults"), ArgumentsWith(*profile), ext, byArgs));

        // Editor by editor, as the rows are shown.
        QList<ProfileParameter> shown = profile->parameters();
        std::stable_sort(shown.begin(), shown.end(),
                         [](const ProfileParameter &a, const ProfileParameter &b) { return a.editor < b.editor; });
        for (const ProfileParameter &p : std::as_const(shown)) {
            if (!p.pickList)
                continue;
            bool customSize = false;
            for (const ProfileChoice &choice : p.choices) {
                const QString label = QStringLiteral("%1 / %2 / %3").arg(name, p.name, choice.caption);
                m_choiceRuns.append({name, p.name, choice.caption,
                                     AddJob(label, ArgumentsWith(*profile, p.name, choice.caption), ext, byArgs)});
                customSize = customSize || choice.caption == QLatin1String("Custom Size");
            }
            if (p.editor == VideoEditor && p.name == QLatin1String("Video Size") && customSize) {
                const QString label = QStringLiteral("%1 / Video Size / typed %2").arg(name, TypedSize);
                m_typedSizeJob.insert(name, AddJob(label, ArgumentsWith(*profile, p.name, TypedSize), ext, byArgs));
            }
        }
    }

    // One probe run reads back every output asked for: the encoder reports on
    // each of its inputs in turn before it complains that it has no output.
    void Probe(const QList<qsizetype> &jobs)
    {
        QStringList args{QStringLiteral("-hide_banner")};
        QList<qsizetype> probed;
        for (qsizetype i : jobs) {
            if (!Converted(m_jobs.at(i)))
                continue;
            args << QStringLiteral("-i") << m_jobs.at(i).output;
            probed.append(i);
        }
        QProcess probe;
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.setStandardInputFile(QProcess::nullDevice());
        QSignalSpy finished(&probe, &QProcess::finished);
        probe.start(m_encoder, args);
        QVERIFY(finished.wait(60000));
        const QString text = QString::fromUtf8(probe.readAll());
        static const QRegularExpression start(QStringLiteral("^Input #(\\d+), "),
                                              QRegularExpression::MultilineOption);
        QList<QRegularExpressionMatch> starts;
        for (auto it = start.globalMatch(text); it.hasNext();)
            starts.append(it.next());
        for (qsizetype k = 0; k < starts.size(); ++k) {
            const qsizetype from = starts.at(k).capturedStart();
            const qsizetype to = k + 1 < starts.size() ? starts.at(k + 1).capturedStart() : text.size();
            const int n = starts.at(k).captured(1).toInt();
            if (n < probed.size())
                m_jobs[probed.at(n)].report = text.mid(from, to - from);
        }
    }

private slots:
    void initTestCase()
    {
        m_encoder = TestSupport::RealEncoderPath();
        if (m_encoder.isEmpty())
            QSKIP("no encoder on PATH");
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("out")));

        // A fifth of a second at 160x120 keeps the matrix fast; stereo sound
        // at 48 kHz, as most videos carry it, is the rate that some
        // containers refuse without a resample.
        m_input = m_dir.filePath(QStringLiteral("input.mp4"));
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.setStandardInputFile(QProcess::nullDevice());
        QSignalSpy made(&make, &QProcess::finished);
        make.start(m_encoder, {QStringLiteral("-hide_banner"), QStringLiteral("-y"),
                               QStringLiteral("-f"), QStringLiteral("lavfi"),
                               QStringLiteral("-i"), QStringLiteral("testsrc=size=160x120:rate=25:duration=0.2"),
                               QStringLiteral("-f"), QStringLiteral("lavfi"),
                               QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=48000:duration=0.2"),
                               QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                               QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), m_input});
        QVERIFY(made.wait(60000));
        QVERIFY2(make.exitCode() == 0, make.readAll().constData());

        m_profiles = listProfileNames(QStringLiteral(KELVANE_SOURCE_DIR "/data/"));
        QVERIFY(!m_profiles.isEmpty());
        for (const QString &name : std::as_const(m_profiles)) {
            PlanJobs(name);
            if (QTest::currentTestFailed())
                return;
        }

        JobRunner runner(m_encoder, m_input, m_jobs);
        runner.Start(32, 3);
        QTRY_VERIFY_WITH_TIMEOUT(runner.Done(), 240000);

        Probe(m_defaultJob.values() + m_typedSizeJob.values());
    }

    // Every shipped profile has its expectation and every expected one ships,
    // so a new profile cannot slip in untested.
    void defaults_convertToExpectedFormat_data()
    {
        QTest::addColumn<QString>("profile");
        QSet<QString> names(m_profiles.cbegin(), m_profiles.cend());
        for (auto it = ExpectedResults().cbegin(); it != ExpectedResults().cend(); ++it)
            names.insert(it.key());
        QStringList sorted = names.values();
        sorted.sort();
        for (const QString &name : std::as_const(sorted))
            QTest::newRow(qPrintable(name)) << name;
    }
    void defaults_convertToExpectedFormat()
    {
        QFETCH(QString, profile);
        QVERIFY2(m_defaultJob.contains(profile), "expected profile is not shipped");
        QVERIFY2(ExpectedResults().contains(profile), "shipped profile has no expected result here");
        const Expected expected = ExpectedResults().value(profile);
        const Job &job = m_jobs.at(m_defaultJob.value(profile));
        QVERIFY2(Converted(job), qPrintable(JobFailure(job)));
        QVERIFY2(!job.report.isEmpty(), qPrintable(QStringLiteral("no report on ") + job.output));
        QCOMPARE(InputFormat(job.report), expected.format);
        if (!expected.brand.isEmpty())
            QCOMPARE(Brand(job.report), expected.brand);
        QCOMPARE(StreamCodec(job.report, QStringLiteral("Video")), expected.video);
        QCOMPARE(StreamCodec(job.report, QStringLiteral("Audio")), expected.audio);
    }

    // HEVC in MP4 is tagged hvc1, without which Apple's players refuse it.
    void h265_isTaggedForApplePlayers()
    {
        QVERIFY(m_defaultJob.contains(QStringLiteral("MP4 (H.265 + AAC)")));
        const Job &job = m_jobs.at(m_defaultJob.value(QStringLiteral("MP4 (H.265 + AAC)")));
        QVERIFY2(findVideoLine(job.report).contains(QStringLiteral("hvc1")), qPrintable(findVideoLine(job.report)));
    }

    void everyChoice_converts_data()
    {
        QTest::addColumn<qsizetype>("job");
        for (const ChoiceRun &run : std::as_const(m_choiceRuns)) {
            QTest::addRow("%s / %s / %s", qPrintable(run.profile), qPrintable(run.key), qPrintable(run.choice))
                << run.job;
        }
    }
    void everyChoice_converts()
    {
        QFETCH(qsizetype, job);
        QVERIFY2(Converted(m_jobs.at(job)), qPrintable(JobFailure(m_jobs.at(job))));
    }

    // The size dialog's WIDTHxHEIGHT is passed after the size switch, and the
    // encoder must take it as the frame size.
    void typedCustomSize_setsFrameSize_data()
    {
        QTest::addColumn<QString>("profile");
        for (auto it = m_typedSizeJob.cbegin(); it != m_typedSizeJob.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void typedCustomSize_setsFrameSize()
    {
        QFETCH(QString, profile);
        const Job &job = m_jobs.at(m_typedSizeJob.value(profile));
        QVERIFY2(Converted(job), qPrintable(JobFailure(job)));
        QVERIFY2(findVideoLine(job.report).contains(QStringLiteral(", ") + TypedSize),
                 qPrintable(findVideoLine(job.report)));
    }

    // The cover picture of a tagged MP3 is listed as a video stream. Every
    // profile converts such a file, with the streams a batch selects: the
    // video profiles take its sound and leave the picture out, the GIF one
    // makes its picture of the cover.
    void coverPicture_everyProfileConverts()
    {
        const QString cover = TestSupport::Fixture(QStringLiteral("cover.mp3"));
        QVERIFY(!cover.isEmpty());
        QList<Job> jobs;
        for (const QString &name : std::as_const(m_profiles)) {
            const QString path = ShippedProfileDir() + QLatin1Char('/') + name + QStringLiteral(".kvp");
            const std::optional<Profile> profile = Profile::load(path).value();
            QVERIFY(profile);
            const QStringList profileArguments = ArgumentsWith(*profile);
            Job job;
            job.label = name + QStringLiteral(" / MP3 with a cover picture");
            job.output = m_dir.filePath(QStringLiteral("out/cover-%1%2").arg(jobs.size()).arg(profile->outputExtension()));
            job.arguments = BatchCommand(cover, profileArguments, job.output);
            jobs.append(job);
        }
        JobRunner runner(m_encoder, cover, jobs);
        runner.Start(1, 3);
        QTRY_VERIFY_WITH_TIMEOUT(runner.Done(), 120000);

        QStringList failures;
        for (const Job &job : std::as_const(jobs)) {
            if (!Converted(job)) {
                failures << JobFailure(job);
                continue;
            }
            QProcess probe;
            probe.setProcessChannelMode(QProcess::MergedChannels);
            probe.setStandardInputFile(QProcess::nullDevice());
            probe.start(m_encoder, {QStringLiteral("-hide_banner"), QStringLiteral("-i"), job.output});
            probe.waitForFinished(60000);
            const QString report = QString::fromUtf8(probe.readAll());
            const bool gif = job.output.endsWith(QLatin1String(".gif"));
            const QString video = findVideoLine(report);
            if (gif ? video.isEmpty() : StreamCodec(report, QStringLiteral("Audio")).isEmpty())
                failures << job.label + QStringLiteral(": ") + report;
            else if (!gif && !video.isEmpty() && !video.contains(QLatin1String("(attached pic)")))
                failures << job.label + QStringLiteral(": the picture became a video: ") + video;
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n\n"))));
    }

    // Faults no conversion shows: a list whose last comma is missing loses its
    // last choice, a Value list out of step with its captions passes the wrong
    // value, and a second parameter giving a filter chain silently replaces
    // the first one (the encoder keeps only the last "-vf" or "-af").
    void profileText_isWellFormed_data()
    {
        QTest::addColumn<QString>("profile");
        for (const QString &name : std::as_const(m_profiles))
            QTest::newRow(qPrintable(name)) << name;
    }
    void profileText_isWellFormed()
    {
        QFETCH(QString, profile);
        const IniFile ini = IniFile::read(ShippedProfileDir() + QLatin1Char('/') + profile + QStringLiteral(".kvp")).value();
        const QString main = QStringLiteral("Main");
        const int count = ini.readInteger(main, QStringLiteral("Para"), 0);
        QVERIFY(count > 0);
        // The editors show parameter names as they stand; a new name joins
        // this list once its spelling has been checked.
        const QStringList knownNames{"Video Codec", "Video Size", "Bit Rate", "Frame Rate", "Aspect",
                                     "Disable Video", "Audio Codec", "Audio Bitrate", "Sample Rate",
                                     "Channels", "Volume", "Disable Audio", "Bit Exact Algorithms", "Deinterlace",
                                     "Audio Tracks", "Subtitles", "Quality", "Speed"};
        QHash<QString, QStringList> filterParameters;
        for (int k = 0; k < count; ++k) {
            const QString name = ini.readString(main, QString::number(k), QString());
            QVERIFY2(!name.isEmpty(), qPrintable(QString::number(k)));
            QVERIFY2(knownNames.contains(name), qPrintable(name));
            const QString cmd = ini.readString(name, QStringLiteral("cmd"), QString());
            const QString caption = ini.readString(name, QStringLiteral("Caption"), QString());
            const QString value = ini.readString(name, QStringLiteral("Value"), QString());
            QStringList values{value};
            if (ini.readBool(name, QStringLiteral("List"), true)) {
                QVERIFY2(caption.endsWith(QLatin1Char(',')), qPrintable(name + QStringLiteral(" Caption")));
                QVERIFY2(value.endsWith(QLatin1Char(',')), qPrintable(name + QStringLiteral(" Value")));
                values = splitCommaList(value);
                QCOMPARE(values.size(), splitCommaList(caption).size());
            }
            for (const QString &v : std::as_const(values)) {
                for (const QString &arg : splitArgumentText(cmd) + splitArgumentText(v)) {
                    if (arg == QLatin1String("-vf") || arg == QLatin1String("-filter:v"))
                        filterParameters[QStringLiteral("video")].append(name);
                    else if (arg == QLatin1String("-af") || arg == QLatin1String("-filter:a"))
                        filterParameters[QStringLiteral("audio")].append(name);
                }
            }
        }
        for (auto it = filterParameters.cbegin(); it != filterParameters.cend(); ++it) {
            QStringList names = it.value();
            names.removeDuplicates();
            QVERIFY2(names.size() == 1, qPrintable(it.key() + QStringLiteral(" filters from ") + names.join(QStringLiteral(", "))));
        }
    }
};

QTEST_GUILESS_MAIN(TestShippedProfiles)
#include "tst_shippedprofiles.moc"
