#include "engine/JobArguments.h"

#include "engine/ContainerRules.h"
#include "engine/TimeText.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

namespace {

// What a kept switch belongs to: when a stream of that kind is copied, the
// switches that only tell its encoder what to do are left out.
enum class SwitchRole { Other, Video, Audio };

// What the walk over the profile's switches collected.
struct ProfileSwitches
{
    // Passed on as they are, in order, each with what it belongs to.
    QStringList kept;
    QList<SwitchRole> roles;
    QStringList filters;
    QStringList audioFilters;
    QString box;
    QString aspect;
    QString videoCodec;
    QString pixelFormat;
    QString frameRate;
    QString videoBitRate;
    QString audioCodec;
    QString audioBitRate;
    QString sampleRate;
    QString channels;
    QString quality;
    QString speed;
    bool noVideo = false;
    bool noAudio = false;
    bool noSubtitles = false;
    bool firstAudioOnly = false;
    // A switch that filters or otherwise reworks the stream in a way the
    // walk does not read: such a stream is always encoded.
    bool videoReworked = false;
    bool audioReworked = false;
    QString subtitles = QStringLiteral("keep");

    void keep(const QString &arg, SwitchRole role)
    {
        kept << arg;
        roles << role;
    }
};

// Switches that only steer the video or the audio encoder and take a value:
// a copied stream has no encoder, so they are left out for it.
const QSet<QString> &videoEncoderSwitches()
{
    static const QSet<QString> switches{
        QStringLiteral("-crf"),          QStringLiteral("-preset"),         QStringLiteral("-cpu-used"),
        QStringLiteral("-row-mt"),       QStringLiteral("-deadline"),       QStringLiteral("-tune"),
        QStringLiteral("-maxrate"),      QStringLiteral("-bufsize"),        QStringLiteral("-minrate"),
        QStringLiteral("-g"),            QStringLiteral("-bf"),             QStringLiteral("-profile:v"),
        QStringLiteral("-level"),        QStringLiteral("-level:v"),        QStringLiteral("-x264-params"),
        QStringLiteral("-x265-params"),  QStringLiteral("-svtav1-params"),  QStringLiteral("-q:v"),
        QStringLiteral("-qscale:v"),     QStringLiteral("-qmin"),           QStringLiteral("-qmax"),
        QStringLiteral("-b:v"),          QStringLiteral("-pix_fmt"),        QStringLiteral("-r"),
        QStringLiteral("-aspect"),       QStringLiteral("-c:v"),            QStringLiteral("-vcodec")};
    return switches;
}

const QSet<QString> &audioEncoderSwitches()
{
    static const QSet<QString> switches{QStringLiteral("-b:a"),    QStringLiteral("-ar"),
                                        QStringLiteral("-ac"),     QStringLiteral("-q:a"),
                                        QStringLiteral("-aq"),     QStringLiteral("-compression_level"),
                                        QStringLiteral("-c:a"),    QStringLiteral("-acodec"),
                                        QStringLiteral("-vbr"),    QStringLiteral("-application")};
    return switches;
}

ProfileSwitches readSwitches(const QStringList &args)
{
    static const QRegularExpression sizePattern(QStringLiteral("^\\d+x\\d+$"));
    ProfileSwitches s;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        const QString value = hasValue ? args.at(i + 1) : QString();
        if (a == QLatin1StringView("+audio-tracks") && hasValue) {
            s.firstAudioOnly = value == QLatin1StringView("first");
            ++i;
        } else if (a == QLatin1StringView("+subtitles") && hasValue) {
            s.subtitles = value;
            ++i;
        } else if (a == QLatin1StringView("+quality") && hasValue) {
            s.quality = value;
            ++i;
        } else if (a == QLatin1StringView("+speed") && hasValue) {
            s.speed = value;
            ++i;
        } else if (a == QLatin1StringView("-s") && hasValue && sizePattern.match(value).hasMatch()) {
            s.box = value;
            ++i;
        } else if (a == QLatin1StringView("-vf") && hasValue) {
            s.filters << value;
            ++i;
        } else if (a == QLatin1StringView("-af") && hasValue) {
            s.audioFilters << value;
            s.keep(a, SwitchRole::Audio);
            s.keep(value, SwitchRole::Audio);
            ++i;
        } else if (hasValue && videoEncoderSwitches().contains(a)) {
            if (a == QLatin1StringView("-aspect"))
                s.aspect = value;
            else if (a == QLatin1StringView("-c:v") || a == QLatin1StringView("-vcodec"))
                s.videoCodec = value;
            else if (a == QLatin1StringView("-pix_fmt"))
                s.pixelFormat = value;
            else if (a == QLatin1StringView("-r"))
                s.frameRate = value;
            else if (a == QLatin1StringView("-b:v"))
                s.videoBitRate = value;
            s.keep(a, SwitchRole::Video);
            s.keep(value, SwitchRole::Video);
            ++i;
        } else if (hasValue && audioEncoderSwitches().contains(a)) {
            if (a == QLatin1StringView("-c:a") || a == QLatin1StringView("-acodec"))
                s.audioCodec = value;
            else if (a == QLatin1StringView("-b:a"))
                s.audioBitRate = value;
            else if (a == QLatin1StringView("-ar"))
                s.sampleRate = value;
            else if (a == QLatin1StringView("-ac"))
                s.channels = value;
            s.keep(a, SwitchRole::Audio);
            s.keep(value, SwitchRole::Audio);
            ++i;
        } else {
            if (a == QLatin1StringView("-an"))
                s.noAudio = true;
            else if (a == QLatin1StringView("-vn"))
                s.noVideo = true;
            else if (a == QLatin1StringView("-sn"))
                s.noSubtitles = true;
            else if (a == QLatin1StringView("-filter:v") || a == QLatin1StringView("-filter_complex")
                     || a == QLatin1StringView("-lavfi") || a == QLatin1StringView("-s"))
                s.videoReworked = true;
            else if (a == QLatin1StringView("-filter:a"))
                s.audioReworked = true;
            if (a == QLatin1StringView("-filter_complex") || a == QLatin1StringView("-lavfi"))
                s.audioReworked = true;
            s.keep(a, SwitchRole::Other);
        }
    }
    return s;
}

// An aspect as the expression language writes it: "16:9" is 16/9.
QString aspectExpression(const QString &aspect)
{
    QString text = aspect;
    text.replace(QLatin1Char(':'), QLatin1Char('/'));
    static const QRegularExpression plain(QStringLiteral("^[0-9.]+(/[0-9.]+)?$"));
    return plain.match(text).hasMatch() ? text : QString();
}

bool storesNoPixelAspect(const QString &codec)
{
    static const QStringList codecs{QStringLiteral("flv"),     QStringLiteral("flv1"),      QStringLiteral("gif"),
                                    QStringLiteral("h263"),    QStringLiteral("wmv1"),      QStringLiteral("wmv2"),
                                    QStringLiteral("msmpeg4"), QStringLiteral("msmpeg4v2"), QStringLiteral("msmpeg4v3")};
    return codecs.contains(codec);
}

// The chain that gives the picture its shape; empty when it keeps the
// encoder's own.
QString shapeFilter(const ProfileSwitches &s)
{
    // The picture's displayed aspect: the input's, after the encoder has
    // turned it upright, or the one the profile asks for.
    const QString aspect = aspectExpression(s.aspect);
    const QString dar = aspect.isEmpty() ? QStringLiteral("dar") : QStringLiteral("(%1)").arg(aspect);
    if (s.box.isEmpty()) {
        if (!storesNoPixelAspect(s.videoCodec))
            return {};
        // The picture's shape goes into its pixels.
        return QStringLiteral("scale=w='max(2,2*round(ih*%1/2))':h='2*trunc(ih/2)',setsar=1").arg(dar);
    }
    const QString w = s.box.section(QLatin1Char('x'), 0, 0);
    const QString h = s.box.section(QLatin1Char('x'), 1, 1);
    const bool mpeg2 = s.videoCodec == QLatin1StringView("mpeg2video");
    if (mpeg2 || s.videoCodec == QLatin1StringView("h263")) {
        // The frame is the box; the picture fits the shape the frame is
        // shown at and is padded to it.
        QString shown;
        if (mpeg2)
            shown = aspect.isEmpty() ? QStringLiteral("if(gte(dar,1.5396),16/9,4/3)") : QStringLiteral("(%1)").arg(aspect);
        else
            shown = QStringLiteral("(%1/%2)").arg(w, h);
        const QString fit = QStringLiteral("scale=w='if(gt(%1,%2),%3,max(2,2*round(%3*%1/%2/2)))'"
                                           ":h='if(gt(%1,%2),max(2,2*round(%4*%2/%1/2)),%4)'")
                                .arg(dar, shown, w, h);
        const QString pad = QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2").arg(w, h);
        if (!mpeg2)
            return fit + QLatin1Char(',') + pad + QStringLiteral(",setsar=1");
        // The padded frame is shown at very nearly the chosen shape; the
        // flag is set to exactly it.
        const QString flag = aspect.isEmpty() ? QStringLiteral("setdar='if(gte(dar,1.5396),16/9,4/3)'")
                                              : QStringLiteral("setdar='%1'").arg(aspect);
        return fit + QLatin1Char(',') + pad + QLatin1Char(',') + flag;
    }
    const QString box = QStringLiteral("(%1/%2)").arg(w, h);
    return QStringLiteral("scale=w='if(gt(%1,%2),%3,max(2,2*round(%4*%1/2)))':h='if(gt(%1,%2),max(2,2*round(%3/%1/2)),%4)'"
                          ",setsar=1")
        .arg(dar, box, w, h);
}

QString streamName(int number, const MediaStream &stream)
{
    QString what = stream.codec;
    if (!stream.language.isEmpty())
        what += QStringLiteral(", ") + stream.language;
    if (!stream.title.isEmpty())
        what += QStringLiteral(", \"%1\"").arg(stream.title);
    return QStringLiteral("%1 (%2)").arg(number).arg(what);
}

QString note(const char *text, const QString &what, const QString &container)
{
    return QCoreApplication::translate("JobArguments", text).arg(what, container);
}

// The encoder's codec for subtitle stream in this container: "copy", a
// codec, or empty when it cannot hold it (reason then says why).
QString subtitleCodec(const MediaStream &stream, const ContainerRules &rules, const char **reason)
{
    if (isBitmapSubtitle(stream.codec)) {
        if (rules.copiesBitmapSubtitles && (!rules.dvdSubtitlesOnly || stream.codec == QLatin1StringView("dvd_subtitle")))
            return QStringLiteral("copy");
        *reason = rules.copiesBitmapSubtitles || !rules.textSubtitleCodec.isEmpty()
                      ? QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 left out: %2 files cannot hold subtitles of this kind.")
                      : QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 left out: %2 files cannot hold subtitles.");
        return {};
    }
    if (!isTextSubtitle(stream.codec)) {
        *reason = QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 left out: its format cannot be converted for %2 files.");
        return {};
    }
    if (rules.textSubtitleCodec.isEmpty()) {
        *reason = rules.copiesBitmapSubtitles
                      ? QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 left out: %2 files cannot hold text subtitles.")
                      : QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 left out: %2 files cannot hold subtitles.");
        return {};
    }
    static const QStringList keptAsTheyAre{QStringLiteral("subrip"), QStringLiteral("ass"), QStringLiteral("ssa"),
                                           QStringLiteral("webvtt")};
    if (rules.copiesTextSubtitles && keptAsTheyAre.contains(stream.codec))
        return QStringLiteral("copy");
    // Already in the container's own text format.
    if (stream.codec == rules.textSubtitleCodec)
        return QStringLiteral("copy");
    return rules.textSubtitleCodec;
}

// The codec an encoder of the profile writes, as the probe names codecs;
// empty for one not listed here (its streams are then always encoded).
QString codecOfEncoder(const QString &encoder)
{
    static const QHash<QString, QString> codecs{
        {QStringLiteral("libx264"), QStringLiteral("h264")},      {QStringLiteral("libx265"), QStringLiteral("hevc")},
        {QStringLiteral("libvpx-vp9"), QStringLiteral("vp9")},    {QStringLiteral("libvpx"), QStringLiteral("vp8")},
        {QStringLiteral("libsvtav1"), QStringLiteral("av1")},     {QStringLiteral("libaom-av1"), QStringLiteral("av1")},
        {QStringLiteral("mpeg4"), QStringLiteral("mpeg4")},       {QStringLiteral("mpeg2video"), QStringLiteral("mpeg2video")},
        {QStringLiteral("h263"), QStringLiteral("h263")},         {QStringLiteral("flv"), QStringLiteral("flv1")},
        {QStringLiteral("wmv2"), QStringLiteral("wmv2")},         {QStringLiteral("aac"), QStringLiteral("aac")},
        {QStringLiteral("libmp3lame"), QStringLiteral("mp3")},    {QStringLiteral("libopus"), QStringLiteral("opus")},
        {QStringLiteral("libvorbis"), QStringLiteral("vorbis")},  {QStringLiteral("flac"), QStringLiteral("flac")},
        {QStringLiteral("ac3"), QStringLiteral("ac3")},           {QStringLiteral("mp2"), QStringLiteral("mp2")},
        {QStringLiteral("wmav2"), QStringLiteral("wmav2")}};
    return codecs.value(encoder);
}

// "30000/1001", "29.97" or "25" as a number; 0 when it is none.
double rateValue(const QString &text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    bool ok = false;
    if (slash < 0) {
        const double value = text.toDouble(&ok);
        return ok ? value : 0;
    }
    bool denOk = false;
    const double num = text.left(slash).toDouble(&ok);
    const double den = text.mid(slash + 1).toDouble(&denOk);
    return ok && denOk && den > 0 ? num / den : 0;
}

// A bit rate as the encoder takes it ("128k", "1.5M", "96000") in kb/s; 0
// when it is none.
double kbpsValue(const QString &text)
{
    QString number = text.trimmed();
    double scale = 1.0 / 1000;
    if (number.endsWith(QLatin1Char('k'), Qt::CaseInsensitive)) {
        scale = 1;
        number.chop(1);
    } else if (number.endsWith(QLatin1Char('M'), Qt::CaseInsensitive)) {
        scale = 1000;
        number.chop(1);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && value > 0 ? value * scale : 0;
}

// A chosen bit rate leaves the stream as it is when the input's own is no
// higher: encoding again would only lose quality without making it smaller.
// A container tells a little more than the codec's nominal rate (a 128k AAC
// track reads as 130 kb/s, say), hence the tenth's leeway. An input whose
// rate is not known is taken to differ.
bool bitRateFits(const QString &chosen, int inputKbps)
{
    if (chosen.isEmpty())
        return true;
    const double kbps = kbpsValue(chosen);
    return kbps > 0 && inputKbps > 0 && kbps * 1.1 >= inputKbps;
}

// The deinterlacing a profile does by itself (its "Auto"): it touches only
// frames flagged interlaced, so a progressive input comes through as it is.
bool deinterlacesOnlyInterlaced(const QString &filter)
{
    return filter.startsWith(QLatin1StringView("bwdif=")) && filter.contains(QLatin1StringView("deint=interlaced"));
}

// Whether the container's writer keeps a stream's display turn (the
// displaymatrix): this encoder writes it into MP4 and QuickTime files only. A
// turned phone clip copied into any other container would play on its side,
// so it is encoded, and the encoder turns the picture upright.
bool keepsDisplayTurn(const QString &containerExtension)
{
    static const QStringList turning{QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("mov"),
                                     QStringLiteral("3gp"), QStringLiteral("3g2")};
    QString extension = containerExtension.toLower();
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return turning.contains(extension);
}

// Whether the input's first video can be written as it is: the codec is the
// one the profile makes (or the profile copies), and nothing the task asks
// for changes the picture. Facts the probe did not tell count as different.
bool videoFits(const ProfileSwitches &s, const MediaStream &stream, FrameTiming timing)
{
    if (s.videoCodec != QLatin1StringView("copy")) {
        const QString codec = codecOfEncoder(s.videoCodec);
        if (codec.isEmpty() || codec != stream.codec)
            return false;
    }
    if (s.videoReworked || timing == FrameTiming::Constant)
        return false;
    if (!s.pixelFormat.isEmpty() && s.pixelFormat != stream.pixelFormat)
        return false;
    const bool squareUpright = stream.sampleAspect.isEmpty() && stream.rotation == 0 && !stream.codedSize.isEmpty();
    if (!s.box.isEmpty()) {
        // Padding to the box and flagging its shape is a change even at the
        // input's size.
        if (s.videoCodec == QLatin1StringView("mpeg2video") || s.videoCodec == QLatin1StringView("h263"))
            return false;
        if (!squareUpright || s.box != stream.codedSize)
            return false;
    } else if (storesNoPixelAspect(s.videoCodec) && !squareUpright) {
        return false;
    }
    if (!s.frameRate.isEmpty()) {
        const double chosen = rateValue(s.frameRate);
        const double input = rateValue(stream.frameRate);
        if (chosen <= 0 || input <= 0 || qAbs(chosen - input) > 0.001 * input)
            return false;
    }
    if (!s.aspect.isEmpty()) {
        const QString shown = displayedFrameSize(stream.codedSize, stream.sampleAspect, stream.rotation);
        const double chosen = rateValue(QString(s.aspect).replace(QLatin1Char(':'), QLatin1Char('/')));
        const double input = rateValue(QString(shown).replace(QLatin1Char('x'), QLatin1Char('/')));
        if (chosen <= 0 || input <= 0 || qAbs(chosen - input) > 0.01)
            return false;
    }
    // "0" is no bit rate: it leaves the choice to the quality.
    if (s.videoBitRate != QLatin1StringView("0") && !bitRateFits(s.videoBitRate, stream.bitRateKbps))
        return false;
    // A smaller file is a change; a higher quality than the input's is not
    // to be had by encoding it again.
    if (s.quality == QLatin1StringView("small"))
        return false;
    for (const QString &filter : s.filters) {
        if (!deinterlacesOnlyInterlaced(filter) || stream.fieldOrder != QLatin1StringView("progressive"))
            return false;
    }
    return true;
}

bool audioFits(const ProfileSwitches &s, const MediaStream &stream)
{
    if (s.audioCodec != QLatin1StringView("copy")) {
        const QString codec = codecOfEncoder(s.audioCodec);
        if (codec.isEmpty() || codec != stream.codec)
            return false;
    }
    if (s.audioReworked || !s.audioFilters.isEmpty())
        return false;
    if (!s.sampleRate.isEmpty() && s.sampleRate.toInt() != stream.sampleRate)
        return false;
    if (!s.channels.isEmpty() && s.channels.toInt() != stream.channels)
        return false;
    return bitRateFits(s.audioBitRate, stream.bitRateKbps);
}

// The switches of a "+quality" level (veryhigh, high, standard, small) for
// the video encoder; none for an encoder or a level not listed.
QStringList qualitySwitches(const QString &encoder, const QString &level)
{
    static const QStringList levels{QStringLiteral("veryhigh"), QStringLiteral("high"), QStringLiteral("standard"),
                                    QStringLiteral("small")};
    const qsizetype at = levels.indexOf(level);
    if (at < 0)
        return {};
    // Constant-quality values, best first, chosen so that "standard" is the
    // encoder's own default or near it.
    static const QHash<QString, QList<int>> crf{{QStringLiteral("libx264"), {18, 20, 23, 28}},
                                                {QStringLiteral("libx265"), {22, 25, 28, 32}},
                                                {QStringLiteral("libvpx-vp9"), {24, 28, 32, 40}},
                                                {QStringLiteral("libsvtav1"), {25, 30, 35, 45}},
                                                {QStringLiteral("libaom-av1"), {24, 28, 32, 40}}};
    const auto it = crf.constFind(encoder);
    if (it == crf.cend())
        return {};
    QStringList args{QStringLiteral("-crf"), QString::number(it->at(at))};
    // These two take a bit rate of 0 as "quality decides".
    if (encoder == QLatin1StringView("libvpx-vp9") || encoder == QLatin1StringView("libaom-av1"))
        args << QStringLiteral("-b:v") << QStringLiteral("0");
    return args;
}

// The switches of a "+speed" level (faster, balanced, smaller) for the video
// encoder: its preset.
QStringList speedSwitches(const QString &encoder, const QString &level)
{
    static const QStringList levels{QStringLiteral("faster"), QStringLiteral("balanced"), QStringLiteral("smaller")};
    const qsizetype at = levels.indexOf(level);
    if (at < 0)
        return {};
    if (encoder == QLatin1StringView("libx264") || encoder == QLatin1StringView("libx265")) {
        static const QStringList presets{QStringLiteral("veryfast"), QStringLiteral("medium"), QStringLiteral("slow")};
        return {QStringLiteral("-preset"), presets.at(at)};
    }
    if (encoder == QLatin1StringView("libvpx-vp9") || encoder == QLatin1StringView("libaom-av1")) {
        static const QStringList cpuUsed{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("2")};
        return {QStringLiteral("-cpu-used"), cpuUsed.at(at)};
    }
    if (encoder == QLatin1StringView("libsvtav1")) {
        static const QStringList presets{QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("6")};
        return {QStringLiteral("-preset"), presets.at(at)};
    }
    return {};
}

QString videoLabel(const MediaStream &stream)
{
    return QCoreApplication::translate("JobArguments", "video (%1)").arg(stream.codec);
}

QString audioLabel(qsizetype index, const MediaStream &stream)
{
    return QCoreApplication::translate("JobArguments", "audio track %1 (%2)").arg(index + 1).arg(stream.codec);
}

QString subtitleLabel(qsizetype index, const MediaStream &stream)
{
    return QCoreApplication::translate("JobArguments", "subtitle track %1 (%2)").arg(index + 1).arg(stream.codec);
}

} // namespace

QString filterPathText(const QString &path)
{
    // Once for the option parser, once for the chain's own parser.
    QString option;
    for (const QChar c : path) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char(':'))
            option += QLatin1Char('\\');
        option += c;
    }
    QString chain;
    for (const QChar c : std::as_const(option)) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('[') || c == QLatin1Char(']')
            || c == QLatin1Char(',') || c == QLatin1Char(';'))
            chain += QLatin1Char('\\');
        chain += c;
    }
    return chain;
}

JobArguments buildJobArguments(const QStringList &profileArguments, const JobInput &input,
                               const QString &containerExtension, FrameTiming timing)
{
    const ProfileSwitches s = readSwitches(profileArguments);
    const ContainerRules rules = containerRules(containerExtension);
    JobArguments result;
    QStringList &out = result.arguments;

    const QList<MediaStream> audio = streamsOfKind(input.streams, MediaStream::Kind::Audio);
    const QList<MediaStream> subtitles = streamsOfKind(input.streams, MediaStream::Kind::Subtitle);

    // The cover of an audio file, for an audio-only output that keeps it:
    // its place among the streams the encoder counts as video.
    int coverIndex = -1;
    if (s.noVideo && rules.keepsCover) {
        int videoIndex = 0;
        for (const MediaStream &stream : input.streams) {
            if (stream.kind == MediaStream::Kind::Cover) {
                coverIndex = videoIndex;
                break;
            }
            if (stream.kind == MediaStream::Kind::Video)
                ++videoIndex;
        }
    }

    // Burning in: the first subtitle track, drawn before the shape is given.
    QStringList chain = s.filters;
    QString overlaySubtitle;
    if (!s.noVideo && s.subtitles == QLatin1StringView("burn") && !subtitles.isEmpty()) {
        const MediaStream &first = subtitles.first();
        if (isBitmapSubtitle(first.codec)) {
            overlaySubtitle = QStringLiteral("[0:s:0]");
        } else if (isTextSubtitle(first.codec)) {
            // The filter reads the file itself and times by the frames'
            // stamps, which start at 0 after a seek.
            const QString draw = QStringLiteral("subtitles=filename=%1:si=0").arg(filterPathText(input.inputPath));
            if (input.startSec > 0) {
                const QString start = QString::number(input.startSec, 'f', 3);
                chain << QStringLiteral("setpts=PTS+%1/TB").arg(start) << draw << QStringLiteral("setpts=PTS-STARTPTS");
            } else {
                chain << draw;
            }
        } else {
            result.notes << note(QT_TRANSLATE_NOOP("JobArguments", "Subtitle track %1 was not burned in: its format cannot be drawn."),
                                 streamName(1, first), rules.name);
        }
    }
    const QString shape = s.noVideo ? QString() : shapeFilter(s);

    // Which streams are written as they are. Without the probe's list
    // nothing is known to fit, and only what the profile itself copies is.
    const QList<MediaStream> videos = streamsOfKind(input.streams, MediaStream::Kind::Video);
    const bool burns = s.subtitles == QLatin1StringView("burn") && !subtitles.isEmpty();
    bool copyVideo = false;
    if (!s.noVideo && coverIndex < 0 && !burns) {
        if (s.videoCodec == QLatin1StringView("copy"))
            copyVideo = true;
        else if (input.copyFitting && input.streamsKnown && !videos.isEmpty() && !input.exactCut)
            copyVideo = videoFits(s, videos.first(), timing)
                        && (videos.first().rotation == 0 || keepsDisplayTurn(containerExtension));
    }
    const bool allAudio = !s.firstAudioOnly && rules.severalAudioTracks;
    const qsizetype mappedAudio = s.noAudio ? 0 : (allAudio ? audio.size() : qMin<qsizetype>(1, audio.size()));
    QList<bool> copyAudio;
    for (qsizetype i = 0; i < mappedAudio; ++i) {
        copyAudio << (s.audioCodec == QLatin1StringView("copy")
                      || (input.copyFitting && input.streamsKnown && audioFits(s, audio.at(i))));
    }
    const bool everyAudioCopied = !copyAudio.isEmpty() && !copyAudio.contains(false);
    if (input.streamsKnown && !s.noVideo && coverIndex < 0 && !videos.isEmpty())
        (copyVideo ? result.copied : result.encoded) << videoLabel(videos.first());
    for (qsizetype i = 0; i < copyAudio.size(); ++i)
        (copyAudio.at(i) ? result.copied : result.encoded) << audioLabel(i, audio.at(i));

    if (coverIndex >= 0) {
        out << QStringLiteral("-map") << QStringLiteral("0:v:%1").arg(coverIndex);
    } else if (!s.noVideo) {
        if (!overlaySubtitle.isEmpty()) {
            QString graph = QStringLiteral("[0:V:0]");
            if (!chain.isEmpty())
                graph += chain.join(QLatin1Char(',')) + QStringLiteral("[pic];[pic]");
            graph += overlaySubtitle + QStringLiteral("overlay=(W-w)/2:(H-h)/2");
            if (!shape.isEmpty())
                graph += QLatin1Char(',') + shape;
            graph += QStringLiteral("[shown]");
            out << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map") << QStringLiteral("[shown]");
        } else {
            out << QStringLiteral("-map") << QStringLiteral("0:V:0?");
        }
    }
    // A profile without sound still lets the encoder choose as it does by
    // itself when it has no video either: a cover is then all there is.
    if (!s.noAudio) {
        const bool all = allAudio;
        out << QStringLiteral("-map") << (all ? QStringLiteral("0:a?") : QStringLiteral("0:a:0?"));
        if (rules.titlesAsHandlerNames) {
            for (qsizetype i = 0; i < (all ? audio.size() : qMin<qsizetype>(1, audio.size())); ++i) {
                if (!audio.at(i).title.isEmpty())
                    out << QStringLiteral("-metadata:s:a:%1").arg(i)
                        << QStringLiteral("handler_name=") + audio.at(i).title;
            }
        }
        if (!s.firstAudioOnly && !rules.severalAudioTracks) {
            for (qsizetype i = 1; i < audio.size(); ++i)
                result.notes << note(QT_TRANSLATE_NOOP("JobArguments", "Audio track %1 left out: %2 files hold one audio track only."),
                                     streamName(int(i + 1), audio.at(i)), rules.name);
        }
    }
    int kept = 0;
    if (!s.noSubtitles && !s.noVideo && s.subtitles == QLatin1StringView("keep")) {
        for (qsizetype i = 0; i < subtitles.size(); ++i) {
            const char *reason = nullptr;
            const QString codec = subtitleCodec(subtitles.at(i), rules, &reason);
            if (codec.isEmpty()) {
                result.notes << note(reason, streamName(int(i + 1), subtitles.at(i)), rules.name);
                continue;
            }
            if (rules.titlesAsHandlerNames && !subtitles.at(i).title.isEmpty())
                out << QStringLiteral("-metadata:s:s:%1").arg(kept)
                    << QStringLiteral("handler_name=") + subtitles.at(i).title;
            out << QStringLiteral("-map") << QStringLiteral("0:s:%1").arg(i) << QStringLiteral("-c:s:%1").arg(kept++)
                << codec;
            if (input.streamsKnown)
                (codec == QLatin1StringView("copy") ? result.copied : result.encoded) << subtitleLabel(i, subtitles.at(i));
        }
    }

    // Without sound and without other streams to add, the encoder chooses as
    // it does by itself: a real video first, else the cover picture, which
    // is all such an output (an animated picture, say) can be made of.
    if (s.noAudio && kept == 0 && overlaySubtitle.isEmpty() && coverIndex < 0)
        out.clear();

    QStringList passed;
    for (qsizetype i = 0; i < s.kept.size(); ++i) {
        if ((copyVideo && s.roles.at(i) == SwitchRole::Video) || (everyAudioCopied && s.roles.at(i) == SwitchRole::Audio))
            continue;
        passed << s.kept.at(i);
    }
    if (copyVideo) {
        passed << QStringLiteral("-c:v") << QStringLiteral("copy");
    } else if (!s.noVideo) {
        // A bit rate the user chose wins over the quality.
        if (s.videoBitRate.isEmpty() || s.videoBitRate == QLatin1StringView("0"))
            passed << qualitySwitches(s.videoCodec, s.quality);
        passed << speedSwitches(s.videoCodec, s.speed);
    }
    if (everyAudioCopied) {
        passed << QStringLiteral("-c:a") << QStringLiteral("copy");
    } else {
        // After the profile's codec, which this one overrides for the track.
        for (qsizetype i = 0; i < copyAudio.size(); ++i) {
            if (copyAudio.at(i))
                passed << QStringLiteral("-c:a:%1").arg(i) << QStringLiteral("copy");
        }
    }
    if (coverIndex >= 0) {
        // The picture is copied as it is and marked as the cover.
        passed.removeAll(QStringLiteral("-vn"));
        passed << QStringLiteral("-c:v") << QStringLiteral("copy") << QStringLiteral("-disposition:v:0")
             << QStringLiteral("attached_pic");
    }
    out << passed;
    if (overlaySubtitle.isEmpty() && !s.noVideo && !copyVideo) {
        QStringList filters = chain;
        if (!shape.isEmpty())
            filters << shape;
        if (!filters.isEmpty())
            out << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
    }
    if (!s.noVideo && !copyVideo && timing != FrameTiming::Auto)
        out << QStringLiteral("-fps_mode") << (timing == FrameTiming::Constant ? QStringLiteral("cfr") : QStringLiteral("vfr"));
    return result;
}
