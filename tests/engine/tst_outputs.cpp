// Inputs shaped like a real library (a portrait phone clip, anamorphic PAL,
// interlaced MPEG-2, two audio tracks with subtitles, DVD subtitles, a
// cover, frames at uneven times) read by both probes and converted with the
// shipped profiles by the real encoder, the outputs read back with ffprobe.

#include "engine/EncoderArguments.h"
#include "engine/JobArguments.h"
#include "engine/ProbeHelper.h"
#include "engine/ProbeParser.h"
#include "engine/TimeText.h"
#include "platform/PathText.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"
#include "tasks/Task.h"
#include "tasks/TaskListModel.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TestSupport::HelperProbe;
using TestSupport::ProgramRun;
using TestSupport::RunProgram;

// The second probe runs the encoder with only an input so it prints its input report, then parses
// that text. The exit code is not looked at.
ProbeResult TextProbe(const QString &path)
{
    const ProgramRun run = RunProgram(TestSupport::RealEncoderPath(), {QStringLiteral("-hide_banner"), QStringLiteral("-i"), path});
    return parseProbeReport(path, QString::fromUtf8(run.output));
}

// "kind:codec:language:title" per stream, the empty parts left out.
QString StreamsText(const QList<MediaStream> &streams)
{
    // Channels are added between the language and the title when above zero. An aac track in "spa"
    // with 1 channel and the title "Kommentar" gives "audio:aac:spa:1:Kommentar".
    QStringList texts;
    for (const MediaStream &s : streams) {
        QStringList parts{mediaStreamKindName(s.kind), s.codec};
        if (!s.language.isEmpty())
            parts << s.language;
        if (s.channels > 0)
            parts << QString::number(s.channels);
        if (!s.title.isEmpty())
            parts << s.title;
        texts << parts.join(QLatin1Char(':'));
    }
    return texts.join(QStringLiteral(" | "));
}

QString ProfilePath(const QString &name)
{
    // The source folder given at build time joins with the profile's display name, so "MP4 (H.264
    // + AAC)" names the file "MP4 (H.264 + AAC).kvp" under data/Profiles.
    return QStringLiteral(KELVANE_SOURCE_DIR "/data/Profiles/") + name + QStringLiteral(".kvp");
}

// The profile's arguments with some rows set as a user would set
// them: "Row=Choice;Row=Choice".
QStringList ArgumentsWith(Profile profile, const QString &choices)
{
    // Keys are ASCII-lowered so row names match without regard to case. Each row's current text
    // goes in first, then the choices overwrite it.
    QHash<QString, QString> texts;
    for (const ProfileParameter &p : profile.parameters())
        texts.insert(asciiLower(p.name), p.text);
    // Each "Row=Choice" splits at its first '='. The choice runs to the end, so later '=' signs
    // stay in it. "Video Size=640x480 (VGA)" sets the row "video size".
    for (const QString &choice : choices.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        texts.insert(asciiLower(choice.section(QLatin1Char('='), 0, 0)), choice.section(QLatin1Char('='), 1));
    // The lambda holds its own copy of the table, and a row missing from it reads as empty. The
    // profile is a by-value copy, so the caller's profile is not changed.
    profile.setTexts([texts](int, const QString &name) { return texts.value(asciiLower(name)); });
    return encoderArguments(profile);
}

// What ffprobe reads back from an output.
struct Output
{
    QString streams;  // "kind:codec:language:title | ..." as StreamsText
    QString size;     // of the first video, "WxH"
    // Stays 0 when the output has no video, as for an audio-only output.
    double displayAspect = 0;
    // -1 until set. A duration missing from the JSON reads as 0.
    double seconds = -1;
    int chapters = 0;
    QString title;
    QString cover;  // the codec of an attached picture
};

Output ReadOutput(const QString &path)
{
    // Asks ffprobe for streams, format and chapters as one JSON document.
    const ProgramRun run = RunProgram(QStringLiteral("ffprobe"),
                               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                                QStringLiteral("-show_format"), QStringLiteral("-show_chapters"), QStringLiteral("-of"),
                                QStringLiteral("json"), path});
    const QJsonObject root = QJsonDocument::fromJson(run.output).object();
    Output out;
    QStringList texts;
    for (const QJsonValue &v : root.value(QStringLiteral("streams")).toArray()) {
        const QJsonObject s = v.toObject();
        const QJsonObject tags = s.value(QStringLiteral("tags")).toObject();
        QString kind = s.value(QStringLiteral("codec_type")).toString();
        const QString codec = s.value(QStringLiteral("codec_name")).toString();
        // An attached picture is recorded as the cover and left out of the stream text, so
        // "cover.mp3" reads back as just "audio:mp3".
        if (s.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt() == 1) {
            out.cover = codec;
            continue;
        }
        // The container's own streams (MP4's chapter track, a DVD's
        // navigation packets) are no stream of the input.
        if (kind == QLatin1String("data"))
            continue;
        QStringList parts{kind, codec};
        const QString language = tags.value(QStringLiteral("language")).toString();
        // "und", the undetermined language code, is treated like no language.
        if (!language.isEmpty() && language != QLatin1String("und"))
            parts << language;
        // MP4 and MOV keep a track's name as its handler's.
        QString title = tags.value(QStringLiteral("title")).toString();
        const QString handler = tags.value(QStringLiteral("handler_name")).toString();
        // A handler name ending in "Handler" is not taken as a title; any other is used when the
        // title tag is empty.
        if (title.isEmpty() && !handler.endsWith(QLatin1String("Handler")))
            title = handler;
        if (!title.isEmpty())
            parts << title;
        texts << parts.join(QLatin1Char(':'));
        // Size and aspect come from the first video stream only.
        if (kind == QLatin1String("video") && out.size.isEmpty()) {
            const int w = s.value(QStringLiteral("width")).toInt();
            const int h = s.value(QStringLiteral("height")).toInt();
            out.size = QStringLiteral("%1x%2").arg(w).arg(h);
            // The pixel ratio stays 1 unless both parts are positive, so "0:1" or a missing value
            // counts as square pixels.
            const QStringList sar = s.value(QStringLiteral("sample_aspect_ratio")).toString().split(QLatin1Char(':'));
            double pixel = 1;
            if (sar.size() == 2 && sar.at(0).toDouble() > 0 && sar.at(1).toDouble() > 0)
                pixel = sar.at(0).toDouble() / sar.at(1).toDouble();
            // 720x576 with a pixel ratio of 64:45 gives 720 × 64 / 45 / 576 ≈ 1.778, which is
            // 16:9.
            out.displayAspect = h > 0 ? w * pixel / h : 0;
        }
    }
    out.streams = texts.join(QStringLiteral(" | "));
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    out.seconds = format.value(QStringLiteral("duration")).toString().toDouble();
    out.title = format.value(QStringLiteral("tags")).toObject().value(QStringLiteral("title")).toString();
    out.chapters = int(root.value(QStringLiteral("chapters")).toArray().size());
    return out;
}

} // namespace

// Runs the real encoder and ffprobe on fixture files. initTestCase skips the whole class when no
// encoder is found.
class TestOutputs final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the real encoder, found once in initTestCase and used by every run.
    QString m_encoder;
    // Bumped before each conversion so every output in m_dir gets its own name: out1, out2 and so
    // on.
    int m_outputs = 0;

    // Converts fixture with the shipped profile and these choices the way a
    // batch does, from what the probe helper read.
    QString Convert(const QString &fixture, const QString &profileName, const QString &choices, FrameTiming timing,
                    QStringList *notes = nullptr, QString *log = nullptr)
    {
        // An empty fixture path or a failed load returns an empty string, which callers treat as a
        // failed conversion.
        const QString input = TestSupport::Fixture(fixture);
        const Result<std::optional<Profile>> loaded = Profile::load(ProfilePath(profileName));
        // A load can succeed yet hold no profile, so both the result and the optional inside it
        // must hold.
        const std::optional<Profile> profile = loaded ? *loaded : std::nullopt;
        if (input.isEmpty() || !profile)
            return {};
        Task task = newTask(input, QString());
        // The helper probe fills the task's streams and streamsKnown, which the job arguments are
        // built from.
        applyProbe(task, HelperProbe(input));
        JobInput in;
        in.inputPath = input;
        in.streams = task.streams;
        in.streamsKnown = task.streamsKnown;
        // The name is the counter, then the profile's output extension.
        const QString output = m_dir.filePath(QStringLiteral("out%1%2").arg(++m_outputs).arg(profile->outputExtension()));
        const JobArguments built =
            buildJobArguments(ArgumentsWith(*profile, choices), in, QFileInfo(output).suffix(), timing);
        if (notes)
            *notes = built.notes;
        const QStringList args = convertArgumentList(input, QString(), built.arguments, output);
        // "-hide_banner" goes before the built list.
        const ProgramRun run = RunProgram(m_encoder, QStringList{QStringLiteral("-hide_banner")} + args);
        if (log)
            *log = QString::fromUtf8(run.output) + QStringLiteral("\n") + args.join(QLatin1Char(' '));
        // Only a zero exit code returns the path. The log, when asked for, holds the encoder's
        // output and then the full argument line.
        return run.exitCode == 0 ? output : QString();
    }

    // How many frames idet finds combed and how many progressive.
    std::pair<int, int> CombedAndProgressive(const QString &path)
    {
        // Decodes through the idet filter to a null output, so nothing is written.
        const ProgramRun run = RunProgram(m_encoder, {QStringLiteral("-hide_banner"), QStringLiteral("-i"), path,
                                               QStringLiteral("-vf"), QStringLiteral("idet"), QStringLiteral("-f"),
                                               QStringLiteral("null"), QStringLiteral("-")});
        // Static, so the pattern is compiled once. It reads idet's multi-frame summary and counts
        // top- and bottom-first frames together as combed. With no match each capture is empty and
        // both counts are 0.
        static const QRegularExpression re(
            QStringLiteral("Multi frame detection: TFF:\\s*(\\d+) BFF:\\s*(\\d+) Progressive:\\s*(\\d+)"));
        const QRegularExpressionMatch m = re.match(QString::fromUtf8(run.output));
        return {m.captured(1).toInt() + m.captured(2).toInt(), m.captured(3).toInt()};
    }

    int FrameCount(const QString &path)
    {
        // -count_frames decodes the first video stream and prints only nb_read_frames. Output that
        // does not parse gives 0.
        const ProgramRun run = RunProgram(QStringLiteral("ffprobe"),
                                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                                    QStringLiteral("-select_streams"), QStringLiteral("v:0"),
                                    QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames"),
                                    QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
        return run.output.trimmed().toInt();
    }

private slots:
    void initTestCase()
    {
        m_encoder = TestSupport::RealEncoderPath();
        // QSKIP in initTestCase skips every test of the class.
        if (m_encoder.isEmpty())
            QSKIP("no encoder on PATH");
        QVERIFY(m_dir.isValid());
    }

    // Both probes read the same facts: every stream, and the size a player
    // shows, which the Size column shows; the coded size is in the tooltip
    // when it differs.
    void probe_readsStreamsAndShape_data()
    {
        // "shown" is the size a player shows. "coded" is the stored size, empty when it is the
        // same. "fields" is the field order the probes report, empty for audio.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("coded");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("streams");
        // Coded 320x180 and shown 180x320: the shown size is the coded size turned on its side.
        QTest::newRow("portrait phone clip") << "portrait.mp4" << "180x320" << "320x180" << "progressive"
                                             << "video:h264";
        // Coded 720x576 and shown 1024x576, widened by the pixel ratio.
        QTest::newRow("anamorphic PAL") << "anamorphic.mkv" << "1024x576" << "720x576" << "progressive"
                                        << "video:mpeg4";
        QTest::newRow("interlaced MPEG-2") << "interlaced.ts" << "352x288" << "" << "tt" << "video:mpeg2video";
        QTest::newRow("two audio tracks and subtitles")
            << "two-audio-srt.mkv" << "160x120" << "" << "progressive"
            << "video:h264 | audio:aac:eng:1 | audio:aac:spa:1:Kommentar | subtitle:subrip:fra";
        QTest::newRow("DVD subtitles") << "dvd-subtitles.mkv" << "160x120" << "" << "progressive"
                                       << "video:h264 | audio:aac:1 | subtitle:dvd_subtitle:en";
        // Audio with a cover has no size or field order; the picture appears as a cover stream.
        QTest::newRow("audio with a cover") << "cover.mp3" << "" << "" << "" << "audio:mp3:1 | cover:png";
    }
    void probe_readsStreamsAndShape()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, shown);
        QFETCH(QString, coded);
        QFETCH(QString, fields);
        QFETCH(QString, streams);
        const QString input = TestSupport::Fixture(fixture);
        QVERIFY(!input.isEmpty());
        // Both probe results go through the same checks; the name labels a failing check with the
        // probe that failed.
        for (const auto &[name, result] : {std::pair{"helper", HelperProbe(input)}, std::pair{"text", TextProbe(input)}}) {
            Task task = newTask(input, QString());
            applyProbe(task, result);
            const QByteArray which = name;
            QVERIFY2(task.streamsKnown, which);
            QCOMPARE(StreamsText(task.streams), streams);
            QCOMPARE(task.frameSize, shown);
            QCOMPARE(task.codedSize, coded);
            QCOMPARE(task.fieldOrder, fields);
            TaskListModel model;
            model.appendTask(task);
            // The tooltip of the first cell of the task's row.
            const QString tip = model.index(0, 0).data(Qt::ToolTipRole).toString();
            // The tooltip is checked only when the two sizes differ. The Size column always shows
            // the displayed size.
            if (!coded.isEmpty())
                QVERIFY2(tip.contains(QStringLiteral("%1 (coded as %2)").arg(shown, coded)), qPrintable(tip));
            QCOMPARE(model.index(0, TaskListModel::SizeColumn).data().toString(), shown);
        }
    }

    // What each output holds: every stream the container can take, the
    // displayed shape kept, the length kept; what it cannot take is named.
    void conversion_keepsStreamsAndShape_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("choices");
        QTest::addColumn<QString>("streams");
        QTest::addColumn<QString>("size");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QString>("note");

        // The display names of the shipped profiles, which ProfilePath turns into file names.
        const QString mp4 = QStringLiteral("MP4 (H.264 + AAC)");
        const QString mkv = QStringLiteral("MKV (H.264 + AAC)");
        const QString dvd = QStringLiteral("MPEG-2 for DVD players (.mpg)");
        const QString vob = QStringLiteral("VOB (MPEG-2 + AC-3)");
        const QString flv = QStringLiteral("FLV (Flash Video + MP3)");
        const QString tracks = QStringLiteral("two-audio-srt.mkv");
        const QString bitmaps = QStringLiteral("dvd-subtitles.mkv");

        // Streams.
        QTest::newRow("MKV keeps both tracks and the subtitles as they are")
            << tracks << mkv << "" << "video:h264 | audio:aac:eng | audio:aac:spa:Kommentar | subtitle:subrip:fra"
            << "160x120" << 4.0 / 3 << "";
        // MP4 cannot store subrip, so the subtitles come back converted to mov_text.
        QTest::newRow("MP4 keeps both tracks, subtitles as mov_text")
            << tracks << mp4 << "" << "video:h264 | audio:aac:eng | audio:aac:spa:Kommentar | subtitle:mov_text:fra"
            << "160x120" << 4.0 / 3 << "";
        QTest::newRow("MOV keeps both tracks, subtitles as mov_text")
            << tracks << "MOV (H.264 + AAC)" << ""
            << "video:h264 | audio:aac:eng | audio:aac:spa:Kommentar | subtitle:mov_text:fra" << "160x120" << 4.0 / 3
            << "";
        QTest::newRow("WebM keeps both tracks, subtitles as WebVTT")
            << tracks << "WebM (VP9 + Opus)" << ""
            << "video:vp9 | audio:opus:eng | audio:opus:spa:Kommentar | subtitle:webvtt:fra" << "160x120" << 4.0 / 3
            << "";
        // The note names the track left out, its codec and language, and why.
        QTest::newRow("AVI keeps both tracks, says it cannot hold subtitles")
            << tracks << "AVI (MPEG-4 + MP3)" << "" << "video:mpeg4 | audio:mp3 | audio:mp3:Kommentar"
            << "160x120" << 4.0 / 3 << "Subtitle track 1 (subrip, fra) left out: AVI files cannot hold subtitles.";
        // FLV reads back audio before video, and a note is given for each track left out.
        QTest::newRow("FLV takes the first track and says so")
            << tracks << flv << "" << "audio:mp3 | video:flv1" << "160x120" << 4.0 / 3
            << "Audio track 2 (aac, spa, \"Kommentar\") left out: FLV files hold one audio track only.\n"
               "Subtitle track 1 (subrip, fra) left out: FLV files cannot hold subtitles.";
        // Choices are set as a user would set rows; the second track and the subtitles drop out
        // without a note.
        QTest::newRow("MP4, first track only, no subtitles")
            << tracks << mp4 << "Audio Tracks=First only;Subtitles=None" << "video:h264 | audio:aac:eng" << "160x120"
            << 4.0 / 3 << "";
        // Burned-in subtitles leave no subtitle stream in the output.
        QTest::newRow("MP4 burns the text subtitles in")
            << tracks << mp4 << "Subtitles=Burn in the first" << "video:h264 | audio:aac:eng | audio:aac:spa:Kommentar"
            << "160x120" << 4.0 / 3 << "";
        QTest::newRow("MKV copies DVD subtitles")
            << bitmaps << mkv << "" << "video:h264 | audio:aac | subtitle:dvd_subtitle:en" << "160x120" << 4.0 / 3 << "";
        // The DVD-ready size 720x576 comes from a 160x120 input.
        QTest::newRow("VOB copies DVD subtitles")
            << bitmaps << vob << "" << "video:mpeg2video | audio:ac3 | subtitle:dvd_subtitle" << "720x576" << 4.0 / 3
            << "";
        // Bitmap subtitles cannot become mov_text, so they are left out with a note.
        QTest::newRow("MP4 leaves DVD subtitles out and says so")
            << bitmaps << mp4 << "" << "video:h264 | audio:aac" << "160x120" << 4.0 / 3
            << "Subtitle track 1 (dvd_subtitle, en) left out: MP4 files cannot hold subtitles of this kind.";
        QTest::newRow("MP4 burns DVD subtitles in")
            << bitmaps << mp4 << "Subtitles=Burn in the first" << "video:h264 | audio:aac" << "160x120" << 4.0 / 3
            << "";
        // No video, so the size is empty and an aspect of 0 skips the aspect check.
        QTest::newRow("MP3 keeps the cover") << "cover.mp3" << "MP3 audio only" << "" << "audio:mp3" << "" << 0.0 << "";
        QTest::newRow("H.265 in MP4 keeps both tracks, subtitles as mov_text")
            << tracks << "MP4 (H.265 + AAC)" << ""
            << "video:hevc | audio:aac:eng | audio:aac:spa:Kommentar | subtitle:mov_text:fra" << "160x120" << 4.0 / 3
            << "";
        QTest::newRow("AV1 in MKV keeps both tracks and the subtitles")
            << tracks << "MKV (AV1 + Opus)" << ""
            << "video:av1 | audio:opus:eng | audio:opus:spa:Kommentar | subtitle:subrip:fra" << "160x120" << 4.0 / 3
            << "";
        QTest::newRow("the remux keeps every stream as it is")
            << tracks << "MKV (keep all streams)" << ""
            << "video:h264 | audio:aac:eng | audio:aac:spa:Kommentar | subtitle:subrip:fra" << "160x120" << 4.0 / 3
            << "";
        QTest::newRow("the remux keeps DVD subtitles")
            << bitmaps << "MKV (keep all streams)" << "" << "video:h264 | audio:aac | subtitle:dvd_subtitle:en"
            << "160x120" << 4.0 / 3 << "";

        // Shape.
        QTest::newRow("portrait clip, MP4, original size")
            << "portrait.mp4" << mp4 << "" << "video:h264" << "180x320" << 9.0 / 16 << "";
        // 180/320 of 720 is 405; the expected 406 is the even width next to it.
        QTest::newRow("portrait clip fits a 1280x720 box")
            << "portrait.mp4" << mp4 << "Video Size=1280x720 (720p)" << "video:h264" << "406x720" << 9.0 / 16 << "";
        // A 4:3 frame with the portrait picture padded at the sides.
        QTest::newRow("portrait clip on DVD: 4:3, pillarboxed")
            << "portrait.mp4" << dvd << "" << "video:mpeg2video" << "720x576" << 4.0 / 3 << "";
        QTest::newRow("portrait clip, H.265 in MP4, original size")
            << "portrait.mp4" << "MP4 (H.265 + AAC)" << "" << "video:hevc" << "180x320" << 9.0 / 16 << "";
        QTest::newRow("anamorphic PAL, the remux keeps its shape")
            << "anamorphic.mkv" << "MKV (keep all streams)" << "" << "video:mpeg4" << "720x576" << 16.0 / 9 << "";
        QTest::newRow("anamorphic PAL, MP4, original size")
            << "anamorphic.mkv" << mp4 << "" << "video:h264" << "720x576" << 16.0 / 9 << "";
        // 16:9 fitted to a 640-wide box gives a height of 640 × 9 / 16 = 360.
        QTest::newRow("anamorphic PAL fits a 640x480 box")
            << "anamorphic.mkv" << mp4 << "Video Size=640x480 (VGA)" << "video:h264" << "640x360" << 16.0 / 9 << "";
        // An explicit 4:3 fills the whole box.
        QTest::newRow("anamorphic PAL, explicit 4:3 in a 640x480 box")
            << "anamorphic.mkv" << mp4 << "Video Size=640x480 (VGA);Aspect=4:3" << "video:h264" << "640x480" << 4.0 / 3
            << "";
        QTest::newRow("anamorphic PAL on DVD: 16:9")
            << "anamorphic.mkv" << dvd << "" << "video:mpeg2video" << "720x576" << 16.0 / 9 << "";
        // An explicit 4:3 frame with the 16:9 picture padded above and below.
        QTest::newRow("anamorphic PAL as VOB, explicit 4:3: letterboxed")
            << "anamorphic.mkv" << vob << "Aspect=4:3" << "video:mpeg2video" << "720x576" << 4.0 / 3 << "";
        // The picture's displayed shape is kept with square pixels, so the stored size becomes
        // 1024x576.
        QTest::newRow("anamorphic PAL as FLV: square pixels")
            << "anamorphic.mkv" << flv << "" << "video:flv1" << "1024x576" << 16.0 / 9 << "";
        // The padded frame reads back with square pixels, so the displayed aspect is 176/144
        // rather than 4:3.
        QTest::newRow("4:3 clip on 3GP: padded to QCIF")
            << "anamorphic.mkv" << "3GP for phones (H.263 + AAC)" << "" << "video:h263" << "176x144" << 176.0 / 144 << "";
    }
    void conversion_keepsStreamsAndShape()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, profile);
        QFETCH(QString, choices);
        QFETCH(QString, streams);
        QFETCH(QString, size);
        QFETCH(double, aspect);
        QFETCH(QString, note);
        QStringList notes;
        QString log;
        const QString output = Convert(fixture, profile, choices, FrameTiming::Auto, &notes, &log);
        // On failure, the last 3000 characters of the log are shown.
        QVERIFY2(!output.isEmpty(), qPrintable(log.right(3000)));
        const Output out = ReadOutput(output);
        QCOMPARE(out.streams, streams);
        QCOMPARE(out.size, size);
        // The tolerance is 1% of the expected aspect.
        if (aspect > 0)
            QVERIFY2(qAbs(out.displayAspect - aspect) < 0.01 * aspect,
                     qPrintable(QStringLiteral("display aspect %1, expected %2").arg(out.displayAspect).arg(aspect)));
        const ProbeResult input = HelperProbe(TestSupport::Fixture(fixture));
        // The output length must match the input's within a quarter second.
        const double length = timeTextToSeconds(input.lengthText);
        QVERIFY2(qAbs(out.seconds - length) < 0.25,
                 qPrintable(QStringLiteral("length %1, input %2").arg(out.seconds).arg(length)));
        QCOMPARE(notes.join(QLatin1Char('\n')), note);
        // Only the two-track fixture carries a title and a chapter to check.
        if (fixture == QLatin1String("two-audio-srt.mkv")) {
            // The chapter and the title come along where the container has room.
            QCOMPARE(out.title, QStringLiteral("Two tracks"));
            // AVI, FLV and WebM outputs are not checked for a chapter.
            if (!profile.startsWith(QLatin1String("AVI")) && !profile.startsWith(QLatin1String("FLV"))
                && !profile.startsWith(QLatin1String("WebM")))
                QCOMPARE(out.chapters, 1);
        }
        if (fixture == QLatin1String("cover.mp3"))
            QCOMPARE(out.cover, QStringLiteral("png"));
    }

    // Auto deinterlaces what is interlaced and leaves progressive frames
    // exactly as "No" leaves them.
    void deinterlace_autoTouchesOnlyInterlacedInput()
    {
        const QString mp4 = QStringLiteral("MP4 (H.264 + AAC)");
        QString log;
        // The same interlaced input is converted twice: once with Deinterlace=No, once with the
        // profile's own setting.
        const QString kept = Convert(QStringLiteral("interlaced.ts"), mp4, QStringLiteral("Deinterlace=No"),
                                     FrameTiming::Auto, nullptr, &log);
        QVERIFY2(!kept.isEmpty(), qPrintable(log));
        const QString deinterlaced =
            Convert(QStringLiteral("interlaced.ts"), mp4, QString(), FrameTiming::Auto, nullptr, &log);
        QVERIFY2(!deinterlaced.isEmpty(), qPrintable(log));
        const auto [keptCombed, keptProgressive] = CombedAndProgressive(kept);
        const auto [combed, progressive] = CombedAndProgressive(deinterlaced);
        // idet must find the kept output mostly combed and the default output mostly progressive.
        QVERIFY2(keptCombed > keptProgressive, qPrintable(QStringLiteral("%1 %2").arg(keptCombed).arg(keptProgressive)));
        QVERIFY2(progressive > combed, qPrintable(QStringLiteral("%1 %2").arg(combed).arg(progressive)));

        // framemd5 prints one line with a hash for each decoded frame, so equal text means equal
        // frames.
        const auto frames = [this](const QString &path) {
            return RunProgram(m_encoder, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                          QStringLiteral("-f"), QStringLiteral("framemd5"), QStringLiteral("-")})
                .output;
        };
        // The progressive anamorphic input, converted with No and with the default setting.
        const QString plainNo = Convert(QStringLiteral("anamorphic.mkv"), mp4, QStringLiteral("Deinterlace=No"),
                                        FrameTiming::Auto);
        const QString plainAuto = Convert(QStringLiteral("anamorphic.mkv"), mp4, QString(), FrameTiming::Auto);
        QVERIFY(!plainNo.isEmpty() && !plainAuto.isEmpty());
        const QByteArray a = frames(plainNo);
        // Requires at least one frame line, which starts with stream index 0 and a comma, so two
        // empty outputs cannot compare equal.
        QVERIFY(a.contains("0,"));
        QCOMPARE(frames(plainAuto), a);
    }

    // Synchronization Mode: Progressive keeps frames at uneven times as they
    // are, Force makes a constant rate, Auto leaves the container's choice.
    void synchronization_followsTheMode_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sourceFrames");
        // The mode is stored as an int in the table and turned back into FrameTiming in the test.
        QTest::newRow("MP4, Progressive Mode keeps VFR") << "MP4 (H.264 + AAC)" << int(FrameTiming::Source) << true;
        QTest::newRow("MOV, Progressive Mode keeps VFR") << "MOV (H.264 + AAC)" << int(FrameTiming::Source) << true;
        QTest::newRow("MP4, Force Mode makes CFR") << "MP4 (H.264 + AAC)" << int(FrameTiming::Constant) << false;
        QTest::newRow("MKV, Force Mode makes CFR") << "MKV (H.264 + AAC)" << int(FrameTiming::Constant) << false;
        QTest::newRow("MKV, Auto keeps VFR") << "MKV (H.264 + AAC)" << int(FrameTiming::Auto) << true;
    }
    void synchronization_followsTheMode()
    {
        QFETCH(QString, profile);
        QFETCH(int, mode);
        QFETCH(bool, sourceFrames);
        const QString input = TestSupport::Fixture(QStringLiteral("vfr.mkv"));
        // vfr.mkv must hold 10 frames. Checking that first makes a changed fixture fail here and
        // not further down.
        const int source = FrameCount(input);
        QCOMPARE(source, 10);
        QString log;
        const QString output = Convert(QStringLiteral("vfr.mkv"), profile, QString(), FrameTiming(mode), nullptr, &log);
        QVERIFY2(!output.isEmpty(), qPrintable(log));
        const int frames = FrameCount(output);
        // Keeping uneven times gives exactly the input's 10 frames; a constant rate must give more
        // than 10.
        if (sourceFrames)
            QCOMPARE(frames, source);
        else
            QVERIFY2(frames > source, qPrintable(QString::number(frames)));
    }

    // A path with the characters a filter chain treats specially still
    // names the file when subtitles are burned in.
    void burnIn_pathWithSpecialCharacters()
    {
        const QString source = TestSupport::Fixture(QStringLiteral("two-audio-srt.mkv"));
        QVERIFY(!source.isEmpty());
        // The name holds a quote, brackets, a comma, a semicolon, a colon and a backslash.
        const QString odd = m_dir.filePath(QStringLiteral("it's [a], b; c:d \\e.mkv"));
        QVERIFY(QFile::copy(source, odd));
        JobInput in;
        in.inputPath = odd;
        // Stream facts come from the helper probe, the way Convert gets them.
        applyStreams(in, odd);
        // A short argument list with only the video codec and the subtitle entries, built straight
        // into job arguments for an MP4.
        const JobArguments built = buildJobArguments({"-c:v", "libx264", "+subtitles", "burn"}, in,
                                                     QStringLiteral("mp4"), FrameTiming::Auto);
        const QString output = m_dir.filePath(QStringLiteral("burned.mp4"));
        const ProgramRun run = RunProgram(m_encoder, convertArgumentList(odd, QString(), built.arguments, output));
        // Only the exit code is checked; the last 2000 bytes of output explain a failure.
        QVERIFY2(run.exitCode == 0, run.output.right(2000).constData());
    }

private:
    // Probes with the helper and copies the stream list and its known flag into the job input, the
    // same steps Convert takes.
    static void applyStreams(JobInput &in, const QString &path)
    {
        Task task = newTask(path, QString());
        applyProbe(task, HelperProbe(path));
        in.streams = task.streams;
        in.streamsKnown = task.streamsKnown;
    }
};

// Builds main with a QCoreApplication and no GUI, then runs every slot of the class.
QTEST_GUILESS_MAIN(TestOutputs)
#include "tst_outputs.moc"
