/*
 * Helpers over probed streams. They map kind names to the enum and back, sort subtitle codecs into
 * bitmap or text by fixed name sets, pick the streams of one kind, and work out the frame size a
 * player shows from the coded size, pixel aspect and turn.
 */
#include "engine/MediaStream.h"

#include <QSet>
#include <QStringList>

#include <cmath>

// Names must match exactly and in lower case; "Video" or "data" both give Other.
MediaStream::Kind mediaStreamKind(QStringView name)
{
    if (name == QLatin1StringView("video"))
        return MediaStream::Kind::Video;
    if (name == QLatin1StringView("audio"))
        return MediaStream::Kind::Audio;
    if (name == QLatin1StringView("subtitle"))
        return MediaStream::Kind::Subtitle;
    if (name == QLatin1StringView("cover"))
        return MediaStream::Kind::Cover;
    return MediaStream::Kind::Other;
}

// Other has no name of its own and falls to "data", which mediaStreamKind reads back as Other, so
// a round trip keeps the kind.
QString mediaStreamKindName(MediaStream::Kind kind)
{
    switch (kind) {
    case MediaStream::Kind::Video: return QStringLiteral("video");
    case MediaStream::Kind::Audio: return QStringLiteral("audio");
    case MediaStream::Kind::Subtitle: return QStringLiteral("subtitle");
    case MediaStream::Kind::Cover: return QStringLiteral("cover");
    case MediaStream::Kind::Other: break;
    }
    // Only Other reaches this return.
    return QStringLiteral("data");
}

bool isBitmapSubtitle(const QString &codec)
{
    // Built once, on first call; a codec in neither set counts as neither bitmap nor text.
    static const QSet<QString> bitmap{QStringLiteral("dvd_subtitle"), QStringLiteral("hdmv_pgs_subtitle"),
                                      QStringLiteral("dvb_subtitle"), QStringLiteral("xsub")};
    return bitmap.contains(codec);
}

bool isTextSubtitle(const QString &codec)
{
    static const QSet<QString> text{
        QStringLiteral("subrip"), QStringLiteral("srt"), QStringLiteral("ass"), QStringLiteral("ssa"),
        QStringLiteral("mov_text"), QStringLiteral("webvtt"), QStringLiteral("text"), QStringLiteral("microdvd"),
        QStringLiteral("subviewer"), QStringLiteral("subviewer1"), QStringLiteral("sami"), QStringLiteral("realtext"),
        QStringLiteral("jacosub"), QStringLiteral("mpl2"), QStringLiteral("pjs"), QStringLiteral("vplayer"),
        QStringLiteral("stl"), QStringLiteral("ttml")};
    return text.contains(codec);
}

// Copies of the matching streams, in their order; empty when none match.
QList<MediaStream> streamsOfKind(const QList<MediaStream> &streams, MediaStream::Kind kind)
{
    QList<MediaStream> found;
    for (const MediaStream &stream : streams) {
        if (stream.kind == kind)
            found << stream;
    }
    return found;
}

QString displayedFrameSize(const QString &codedSize, const QString &sampleAspect, int rotation)
{
    // Only a lower-case 'x' separates the sides, so "1280X720" or "1280x720x3" gives an empty
    // answer.
    const QStringList sides = codedSize.trimmed().split(QLatin1Char('x'));
    bool wOk = false;
    bool hOk = false;
    const int w = sides.size() == 2 ? sides.at(0).toInt(&wOk) : 0;
    const int h = sides.size() == 2 ? sides.at(1).toInt(&hOk) : 0;
    if (!wOk || !hOk || w <= 0 || h <= 0)
        return {};
    // Only the width is stretched; the height stays the coded one.
    double width = w;
    const QStringList aspect = sampleAspect.split(QLatin1Char(':'));
    if (aspect.size() == 2) {
        // Malformed text reads as 0, which fails the test below and leaves the pixels square; the
        // 1e6 cap keeps absurd ratios out.
        const double num = aspect.at(0).toDouble();
        const double den = aspect.at(1).toDouble();
        if (num > 0 && den > 0 && num < 1e6 && den < 1e6)
            width = w * num / den;
    }
    // Rounded to the nearest even width. For 720x576 at 64:45 the width is 720*64/45 = 1024,
    // giving "1024x576"; a width of 853.33 halves to 426.67, rounds to 427 and becomes 854.
    long long shownWidth = 2 * std::llround(width / 2.0);
    if (shownWidth < 2)
        shownWidth = 2;
    // The coded width is kept as it is when the pixels are square.
    if (width == w)
        shownWidth = w;
    // Takes negative turns too: -90 gives ((-90)+180)%180 = 90 and 270 gives 90, both swapping the
    // sides; 0 and 180 keep them.
    const bool turned = ((rotation % 180) + 180) % 180 == 90;
    return turned ? QStringLiteral("%1x%2").arg(h).arg(shownWidth) : QStringLiteral("%1x%2").arg(shownWidth).arg(h);
}
