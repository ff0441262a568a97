#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One stream of an input as a probe found it.
struct MediaStream
{
    // A cover is a picture attached to the file (an audio file's artwork):
    // listed as video, but no video.
    enum class Kind { Video, Audio, Subtitle, Cover, Other };
    Kind kind = Kind::Other;
    QString codec;     // the encoder's name for it: "h264", "aac", "subrip", "dvd_subtitle"
    QString language;  // as tagged ("eng"); empty when untagged or "und"
    QString title;
    int channels = 0;  // audio only; 0 when not known
    // What the probe helper tells beyond that, for deciding whether the
    // stream can be copied as it is (empty or 0 when not known; the text
    // probe and a kept task list tell none of it): a video's pixel format
    // ("yuv420p"), coded size ("1280x720"), pixel aspect ("64:45"; empty when
    // square), average frame rate ("30000/1001"), field order
    // ("progressive", "tt", ...) and turn in degrees; an audio's sample rate
    // in Hz; either's bit rate in kb/s.
    QString pixelFormat;
    QString codedSize;
    QString sampleAspect;
    QString frameRate;
    QString fieldOrder;
    int rotation = 0;
    int sampleRate = 0;
    int bitRateKbps = 0;

    friend bool operator==(const MediaStream &, const MediaStream &) = default;
};
Q_DECLARE_METATYPE(MediaStream)

// The kind the probe helper and the encoder's report name: "video",
// "audio", "subtitle", "cover"; anything else is Other.
MediaStream::Kind mediaStreamKind(QStringView name);
QString mediaStreamKindName(MediaStream::Kind kind);

// Subtitles drawn as pictures (DVD, Blu-ray, DVB): the encoder cannot turn
// them into text, nor text into them.
bool isBitmapSubtitle(const QString &codec);
// Subtitles held as text, which the encoder can turn into any other text
// format.
bool isTextSubtitle(const QString &codec);

// The streams of kind, in the file's order.
QList<MediaStream> streamsOfKind(const QList<MediaStream> &streams, MediaStream::Kind kind);

// The frame size a player shows: the coded size with the pixel aspect
// applied to its width (rounded to even) and a quarter or three-quarter
// turn swapping the sides. sampleAspect is "N:D", empty or malformed for
// square pixels. Empty when codedSize is no "WxH".
QString displayedFrameSize(const QString &codedSize, const QString &sampleAspect, int rotation);
