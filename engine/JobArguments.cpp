#include "engine/JobArguments.h"

#include "engine/ContainerRules.h"
#include "engine/TimeText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// What the walk over the profile's switches collected.
struct ProfileSwitches
{
    QStringList kept;  // passed on as they are, in order
    QStringList filters;
    QString box;
    QString aspect;
    QString videoCodec;
    bool noVideo = false;
    bool noAudio = false;
    bool noSubtitles = false;
    bool firstAudioOnly = false;
    QString subtitles = QStringLiteral("keep");
};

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
        } else if (a == QLatin1StringView("-s") && hasValue && sizePattern.match(value).hasMatch()) {
            s.box = value;
            ++i;
        } else if (a == QLatin1StringView("-vf") && hasValue) {
            s.filters << value;
            ++i;
        } else {
            if (a == QLatin1StringView("-aspect") && hasValue)
                s.aspect = value;
            else if ((a == QLatin1StringView("-c:v") || a == QLatin1StringView("-vcodec")) && hasValue)
                s.videoCodec = value;
            else if (a == QLatin1StringView("-an"))
                s.noAudio = true;
            else if (a == QLatin1StringView("-vn"))
                s.noVideo = true;
            else if (a == QLatin1StringView("-sn"))
                s.noSubtitles = true;
            s.kept << a;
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
    return rules.textSubtitleCodec;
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
        const bool all = !s.firstAudioOnly && rules.severalAudioTracks;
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
        }
    }

    // Without sound and without other streams to add, the encoder chooses as
    // it does by itself: a real video first, else the cover picture, which
    // is all such an output (an animated picture, say) can be made of.
    if (s.noAudio && kept == 0 && overlaySubtitle.isEmpty() && coverIndex < 0)
        out.clear();

    QStringList passed = s.kept;
    if (coverIndex >= 0) {
        // The picture is copied as it is and marked as the cover.
        passed.removeAll(QStringLiteral("-vn"));
        passed << QStringLiteral("-c:v") << QStringLiteral("copy") << QStringLiteral("-disposition:v:0")
             << QStringLiteral("attached_pic");
    }
    out << passed;
    if (overlaySubtitle.isEmpty() && !s.noVideo) {
        QStringList filters = chain;
        if (!shape.isEmpty())
            filters << shape;
        if (!filters.isEmpty())
            out << QStringLiteral("-vf") << filters.join(QLatin1Char(','));
    }
    if (!s.noVideo && timing != FrameTiming::Auto)
        out << QStringLiteral("-fps_mode") << (timing == FrameTiming::Constant ? QStringLiteral("cfr") : QStringLiteral("vfr"));
    return result;
}
