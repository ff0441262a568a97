// Which streams a job copies as they are and which it encodes, and the
// quality and speed switches, decided from the probed streams and the
// profile's choices.
#include "engine/JobArguments.h"

#include "TestSupport.h"

#include <QTest>

using TestSupport::Words;

namespace {

// The choices of the shipped MP4 (H.264 + AAC) profile at their defaults.
const QString Mp4Defaults = QStringLiteral(
    "-c:v libx264 -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 -vf bwdif=mode=send_frame:deint=interlaced"
    " +audio-tracks all +subtitles keep +quality standard +speed balanced");

// A phone clip as the probe helper reads it: 720p H.264 at 30 frames a
// second and stereo AAC at 128 kb/s, changed by "name=value" pairs
// ("pix=yuv422p", "acodec=ac3", "subtitle=subrip", "audio2=ac3").
QList<MediaStream> PhoneClip(const QStringList &changes)
{
    // The video stream goes first and the audio second: the test reads the video as
    // in.streams.first() and the first audio track as in.streams.at(1). The defaults are what the
    // "defaults" rows must copy. The 4000 kb/s video rate is the line the -b:v rows cross: 5000k
    // copies and 1000k encodes.
    MediaStream video{MediaStream::Kind::Video, QStringLiteral("h264")};
    video.pixelFormat = QStringLiteral("yuv420p");
    video.codedSize = QStringLiteral("1280x720");
    video.frameRate = QStringLiteral("30/1");
    video.fieldOrder = QStringLiteral("progressive");
    video.bitRateKbps = 4000;
    MediaStream audio{MediaStream::Kind::Audio, QStringLiteral("aac")};
    audio.channels = 2;
    audio.sampleRate = 48000;
    audio.bitRateKbps = 128;
    QList<MediaStream> more;
    // Each change is applied in order, so a later pair for the same name wins. Names that match no
    // branch are ignored without a word.
    for (const QString &change : changes) {
        // The name is what comes before the first '='. The value is everything after it, so
        // "sar=64:45" keeps "64:45" whole, and "pix=" gives an empty value, which the "not told"
        // rows rely on.
        const QString name = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        if (name == QLatin1String("vcodec"))
            video.codec = value;
        else if (name == QLatin1String("pix"))
            video.pixelFormat = value;
        else if (name == QLatin1String("size"))
            video.codedSize = value;
        else if (name == QLatin1String("sar"))
            video.sampleAspect = value;
        else if (name == QLatin1String("rotation"))
            video.rotation = value.toInt();
        else if (name == QLatin1String("fields"))
            video.fieldOrder = value;
        else if (name == QLatin1String("vkbps"))
            video.bitRateKbps = value.toInt();
        else if (name == QLatin1String("rate"))
            video.frameRate = value;
        else if (name == QLatin1String("acodec"))
            audio.codec = value;
        else if (name == QLatin1String("channels"))
            audio.channels = value.toInt();
        else if (name == QLatin1String("hz"))
            audio.sampleRate = value.toInt();
        else if (name == QLatin1String("akbps"))
            audio.bitRateKbps = value.toInt();
        else if (name == QLatin1String("audio2"))
            more << MediaStream{MediaStream::Kind::Audio, value, {}, {}, 2};
        else if (name == QLatin1String("subtitle"))
            more << MediaStream{MediaStream::Kind::Subtitle, value};
    }
    // The extra streams follow in the order given, after video and audio. A second audio track
    // from "audio2" is therefore the third stream and the second audio track.
    return QList<MediaStream>{video, audio} + more;
}

// Looks for run as adjacent elements, so a switch is only matched together with its own value. For
// args {"-c:v","copy","-c:a","aac"} and run {"-c:a","copy"}, none of the windows starting at 0, 1
// or 2 match, so it returns false, although "copy" and "-c:a" both appear.
bool ContainsRun(const QStringList &args, const QStringList &run)
{
    // The last start checked is the one where the run still fits. A run longer than args never
    // enters the loop and gives false.
    for (qsizetype i = 0; i + run.size() <= args.size(); ++i) {
        if (args.mid(i, run.size()) == run)
            return true;
    }
    return false;
}

} // namespace

// Checks only the argument lists and the copied and encoded labels that buildJobArguments returns.
// No encoder is run.
class TestCopyDecision final : public QObject
{
    Q_OBJECT
private slots:
    // video, audio: "copy" or "encode"; audio "first copied" copies the
    // first track only.
    void streamsCopiedOrEncoded_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QString>("container");
        // The int is cast to FrameTiming at the call. By the rows' own names, 1 forces a constant
        // frame rate and 2 keeps the source's timing; 0 is the plain default.
        QTest::addColumn<int>("timing");
        QTest::addColumn<bool>("exactCut");
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("audio");

        const QString d = Mp4Defaults;
        // Returns the new row by reference so each row's values can be chained with <<.
        const auto row = [](const char *name) -> QTestData & { return QTest::newRow(name); };
        // Nothing asked for changes the streams.
        row("defaults on a phone clip") << d << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("into another container") << d << QStringList() << "mkv" << 0 << false << "copy" << "copy";
        // 1280x720 equals the clip's coded size, so asking for it changes nothing and the video is
        // still copied.
        row("size equal to the input's") << d + " -s 1280x720" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("same frame rate") << d + " -r 30" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("same aspect") << d + " -aspect 16:9" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("bit rate above the input's") << d + " -b:v 5000k" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("very high quality") << d + " +quality veryhigh" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("anamorphic, kept as it is") << d << QStringList{"sar=64:45"} << "mp4" << 0 << false << "copy" << "copy";
        // The profile asks 128k. An input at 96 kb/s cannot gain from re-encoding, so it is
        // copied.
        row("audio rate at or above the input's") << d << QStringList{"akbps=96"} << "mp4" << 0 << false << "copy" << "copy";
        // At 136 kb/s the audio still copies, while 192 below encodes, so the rows expect some
        // margin above the profile's 128k before the audio is encoded.
        row("audio rate a little above the nominal") << d << QStringList{"akbps=136"} << "mp4" << 0 << false << "copy"
                                                     << "copy";
        row("same sample rate") << d + " -ar 48000" << QStringList() << "mp4" << 0 << false << "copy" << "copy";
        row("frames keep the source's timing") << d << QStringList() << "mp4" << 2 << false << "copy" << "copy";
        row("subtitles kept beside") << d << QStringList{"subtitle=mov_text"} << "mp4" << 0 << false << "copy" << "copy";
        // Each choice that changes the picture or the sound.
        row("other codec in the input") << d << QStringList{"vcodec=hevc"} << "mp4" << 0 << false << "encode" << "copy";
        row("other pixel format") << d << QStringList{"pix=yuv422p"} << "mp4" << 0 << false << "encode" << "copy";
        // An empty pixel format counts as a mismatch, not a match.
        row("pixel format not told") << d << QStringList{"pix="} << "mp4" << 0 << false << "encode" << "copy";
        row("smaller size") << d + " -s 640x360" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        // The same -s as the coded size still encodes once the samples are not square, unlike the
        // plain anamorphic row above, which asks for no size.
        row("size of an anamorphic input") << d + " -s 1280x720" << QStringList{"sar=64:45"} << "mp4" << 0 << false
                                           << "encode" << "copy";
        row("size of a turned input") << d + " -s 1280x720" << QStringList{"rotation=90"} << "mp4" << 0 << false
                                      << "encode" << "copy";
        row("turned input into MP4, which keeps the turn") << d << QStringList{"rotation=90"} << "mp4" << 0 << false
                                                           << "copy" << "copy";
        // The same turned input copies into MP4 but encodes into MKV, so the container takes part
        // in the decision.
        row("turned input into MKV, which loses the turn") << d << QStringList{"rotation=90"} << "mkv" << 0 << false
                                                           << "encode" << "copy";
        row("other frame rate") << d + " -r 25" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        row("other aspect") << d + " -aspect 4:3" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        row("bit rate below the input's") << d + " -b:v 1000k" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        // With the input's rate reported as 0, even 8000k, above the default 4000, leads to an
        // encode.
        row("bit rate of an input that does not tell") << d + " -b:v 8000k" << QStringList{"vkbps=0"} << "mp4" << 0
                                                       << false << "encode" << "copy";
        row("small file") << d + " +quality small" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        row("deinterlace Auto on interlaced input") << d << QStringList{"fields=tt"} << "mp4" << 0 << false << "encode"
                                                     << "copy";
        row("field order not told") << d << QStringList{"fields="} << "mp4" << 0 << false << "encode" << "copy";
        row("deinterlace Yes") << d + " -vf yadif" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        row("a filter of its own") << d + " -filter:v hflip" << QStringList() << "mp4" << 0 << false << "encode" << "copy";
        // replace works in place, so d is copied first and stays unchanged for the rows after this
        // one.
        row("burnt-in subtitles") << QString(d).replace("+subtitles keep", "+subtitles burn")
                                  << QStringList{"subtitle=subrip"} << "mp4" << 0 << false << "encode" << "copy";
        row("constant frame rate forced") << d << QStringList() << "mp4" << 1 << false << "encode" << "copy";
        // Only the video is encoded for an exact cut; the audio is still copied.
        row("a range cut exactly") << d << QStringList() << "mp4" << 0 << true << "encode" << "copy";
        row("other audio codec") << d << QStringList{"acodec=ac3"} << "mp4" << 0 << false << "copy" << "encode";
        row("audio rate well below the input's") << d << QStringList{"akbps=192"} << "mp4" << 0 << false << "copy" << "encode";
        row("audio rate not told") << d << QStringList{"akbps=0"} << "mp4" << 0 << false << "copy" << "encode";
        row("mono input made stereo") << d << QStringList{"channels=1"} << "mp4" << 0 << false << "copy" << "encode";
        row("other sample rate") << d + " -ar 44100" << QStringList() << "mp4" << 0 << false << "copy" << "encode";
        row("volume") << d + " -af volume=1.5" << QStringList() << "mp4" << 0 << false << "copy" << "encode";
        // Expects the first audio track copied and the ac3 second track encoded with the profile's
        // codec.
        row("second track of another codec") << d << QStringList{"audio2=ac3"} << "mp4" << 0 << false << "copy"
                                             << "first copied";
        // The same clip through a profile of another codec, and one that
        // copies whatever it is given.
        row("MPEG-4 profile") << "-c:v mpeg4 -c:a aac -b:a 128k" << QStringList() << "mp4" << 0 << false << "encode"
                              << "copy";
        // A profile that copies both streams keeps copying whatever the codecs or container, even
        // with exactCut set.
        row("remux, even with a range") << "-c:v copy -c:a copy" << QStringList{"vcodec=hevc", "acodec=ac3"} << "mkv"
                                         << 0 << true << "copy" << "copy";
        // The input codec already matches mpeg2video, yet both streams are encoded.
        row("MPEG-2 padded to its box") << "-c:v mpeg2video -s 1280x720 -c:a mp2" << QStringList{"vcodec=mpeg2video"}
                                        << "mpg" << 0 << false << "encode" << "encode";
    }
    void streamsCopiedOrEncoded()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, input);
        QFETCH(QString, container);
        QFETCH(int, timing);
        QFETCH(bool, exactCut);
        QFETCH(QString, video);
        QFETCH(QString, audio);
        JobInput in;
        in.inputPath = QStringLiteral("/v/phone.mp4");
        in.streams = PhoneClip(input);
        in.streamsKnown = true;
        // Copying is switched on explicitly here; nothingCopied_withoutTheChoiceOrTheFacts below
        // covers it left unset.
        in.copyFitting = true;
        in.exactCut = exactCut;
        const JobArguments built = buildJobArguments(Words(profile), in, container, static_cast<FrameTiming>(timing));
        const QStringList &args = built.arguments;
        const QString what = args.join(QLatin1Char(' '));

        // Set only by the adjacent pair "-c:v copy"; a lone "copy" elsewhere would not count.
        const bool videoCopied = ContainsRun(args, {"-c:v", "copy"});
        QVERIFY2(videoCopied == (video == QLatin1String("copy")), qPrintable(what));
        if (videoCopied) {
            // A copied stream takes no encoder, filter or preset.
            for (const char *encoderOnly : {"libx264", "-pix_fmt", "-vf", "-crf", "-preset", "-fps_mode", "-b:v"})
                QVERIFY2(!args.contains(QLatin1String(encoderOnly)), qPrintable(what));
            // The video's label comes first in the copied list, named after the input codec.
            QCOMPARE(built.copied.first(), QStringLiteral("video (%1)").arg(in.streams.first().codec));
        } else {
            // For an encoded video, the first encoded label names the input codec, not the
            // profile's.
            QCOMPARE(built.encoded.first(), QStringLiteral("video (%1)").arg(in.streams.first().codec));
        }
        if (audio == QLatin1String("copy")) {
            QVERIFY2(ContainsRun(args, {"-c:a", "copy"}) && !args.contains(QStringLiteral("-b:a")), qPrintable(what));
            // Copied audio must also drop the profile's -b:a, since a copied stream has no bit
            // rate to set.
            QVERIFY(built.copied.contains(QStringLiteral("audio track 1 (%1)").arg(in.streams.at(1).codec)));
        } else if (audio == QLatin1String("first copied")) {
            // The profile's codec for the others, the copy for the first.
            QVERIFY2(ContainsRun(args, {"-c:a", "aac"}) && ContainsRun(args, {"-c:a:0", "copy"})
                         && !args.contains(QStringLiteral("-c:a:1")),
                     qPrintable(what));
            // The ac3 second track is the only encoded label, because in that row the video and
            // the first track are both copied.
            QCOMPARE(built.encoded, QStringList{"audio track 2 (ac3)"});
        } else {
            // With the audio encoded, any "copy" element left in args must belong to the video
            // copy.
            QVERIFY2(!args.contains(QStringLiteral("copy")) || videoCopied, qPrintable(what));
            QVERIFY2(!ContainsRun(args, {"-c:a", "copy"}), qPrintable(what));
            QVERIFY(built.encoded.contains(QStringLiteral("audio track 1 (%1)").arg(in.streams.at(1).codec)));
        }
    }

    // The General choice off, or streams the probe never told: everything
    // is encoded, and no stream is listed when none is known.
    void nothingCopied_withoutTheChoiceOrTheFacts()
    {
        // copyFitting is not set, and the expectations below hold only if that leaves copying off,
        // even with known streams that would otherwise copy.
        JobInput in;
        in.inputPath = QStringLiteral("/v/phone.mp4");
        in.streams = PhoneClip({});
        in.streamsKnown = true;
        const JobArguments off = buildJobArguments(Words(Mp4Defaults), in, QStringLiteral("mp4"), FrameTiming::Auto);
        QVERIFY(!off.arguments.contains(QStringLiteral("copy")));
        QCOMPARE(off.copied, QStringList());
        QCOMPARE(off.encoded, (QStringList{"video (h264)", "audio track 1 (aac)"}));

        in.copyFitting = true;
        in.streams.clear();
        in.streamsKnown = false;
        // Copying is now asked for, but the streams are unknown, so nothing may be copied.
        const JobArguments unknown = buildJobArguments(Words(Mp4Defaults), in, QStringLiteral("mp4"), FrameTiming::Auto);
        QVERIFY(!unknown.arguments.contains(QStringLiteral("copy")));
        QCOMPARE(unknown.copied, QStringList());
        // With no streams known there is nothing to name, so even the encoded list stays empty.
        QCOMPARE(unknown.encoded, QStringList());
    }

    // Quality and speed become the encoder's own switches; a chosen bit rate
    // wins over the quality.
    void qualityAndSpeed_data()
    {
        QTest::addColumn<QString>("profile");
        // present holds switch and value pairs checked side by side; absent holds single elements
        // that must not appear anywhere.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("x264 standard, balanced") << "-c:v libx264 +quality standard +speed balanced"
                                                 << QStringList{"-crf", "23", "-preset", "medium"} << QStringList();
        QTest::newRow("x264 very high, faster") << "-c:v libx264 +quality veryhigh +speed faster"
                                                << QStringList{"-crf", "18", "-preset", "veryfast"} << QStringList();
        QTest::newRow("x264 small file, smaller file") << "-c:v libx264 +quality small +speed smaller"
                                                       << QStringList{"-crf", "28", "-preset", "slow"} << QStringList();
        // A set -b:v drops the quality's -crf but keeps the speed's preset.
        QTest::newRow("x264 with a bit rate: no quality")
            << "-c:v libx264 -b:v 2000k +quality high +speed faster" << QStringList{"-b:v", "2000k", "-preset", "veryfast"}
            << QStringList{"-crf"};
        QTest::newRow("x265 high") << "-c:v libx265 +quality high +speed balanced"
                                   << QStringList{"-crf", "25", "-preset", "medium"} << QStringList();
        // VP9 gets -b:v 0 beside -crf, so the quality alone decides the rate.
        QTest::newRow("VP9 standard: a bit rate of 0 lets quality decide")
            << "-c:v libvpx-vp9 +quality standard +speed balanced"
            << QStringList{"-crf", "32", "-b:v", "0", "-cpu-used", "4"} << QStringList();
        QTest::newRow("VP9 with a bit rate") << "-c:v libvpx-vp9 -b:v 1000k +quality standard +speed faster"
                                             << QStringList{"-b:v", "1000k", "-cpu-used", "5"} << QStringList{"-crf"};
        QTest::newRow("SVT-AV1 standard, faster") << "-c:v libsvtav1 +quality standard +speed faster"
                                                  << QStringList{"-crf", "35", "-preset", "10"} << QStringList();
        // For an encoder these settings don't map to, the "+quality" and "+speed" words and their
        // values are dropped, not passed to the encoder.
        QTest::newRow("an encoder without such choices")
            << "-c:v mpeg4 +quality small +speed faster" << QStringList{"-c:v", "mpeg4"}
            << QStringList{"-crf", "-preset", "+quality", "+speed", "small", "faster"};
    }
    void qualityAndSpeed()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // No streams are given, so nothing is copied and the quality and speed switches always
        // appear, as nothingCopied_withoutTheChoiceOrTheFacts shows for unknown streams.
        JobInput in;
        in.inputPath = QStringLiteral("/v/in.avi");
        const QStringList args =
            buildJobArguments(Words(profile), in, QStringLiteral("mkv"), FrameTiming::Auto).arguments;
        // Steps two at a time, so present must have an even length: each switch is checked right
        // next to its value.
        for (qsizetype i = 0; i < present.size(); i += 2)
            QVERIFY2(ContainsRun(args, present.mid(i, 2)), qPrintable(args.join(QLatin1Char(' '))));
        // Checked as whole elements, so "-crf" absent still allows an element that merely contains
        // it.
        for (const QString &gone : absent)
            QVERIFY2(!args.contains(gone), qPrintable(args.join(QLatin1Char(' '))));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCopyDecision)
#include "tst_copydecision.moc"
