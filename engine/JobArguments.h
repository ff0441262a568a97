#pragma once

#include "engine/MediaStream.h"

#include <QList>
#include <QString>
#include <QStringList>

// How the output's frames are timed (the General settings' Synchronization
// Mode, by its position in the list).
enum class FrameTiming { Auto = 0, Constant = 1, Source = 2 };

// What a job's conversion needs to know beyond its profile.
struct JobInput
{
    QString inputPath;
    QList<MediaStream> streams;
    bool streamsKnown = false;  // false: the streams were never probed
    double startSec = 0;        // where the conversion starts in the input
    // Streams that already fit the output are copied rather than encoded.
    bool copyFitting = false;
    // The job converts a range that must be cut exactly: its video is
    // encoded, as a copy would start at the keyframe before the start.
    bool exactCut = false;
};

// The encoder arguments that go between a job's input and its output.
struct JobArguments
{
    QStringList arguments;
    // Streams of the input the output does not get, one sentence each.
    QStringList notes;
    // The streams written as they are and those encoded, one text each
    // ("video (h264)", "audio track 2 (ac3)"); both empty when the input's
    // streams are not known.
    QStringList copied;
    QStringList encoded;
};

// Turns the profile's arguments into the encoder's arguments for one
// input written to a container with this extension.
//
// Streams: the first video that is not a cover picture; every audio track
// where the container holds several (the profile's "+audio-tracks first"
// takes the first only); subtitles as the container can hold them, text
// converted to its text format, pictures copied where it takes them, each
// one it cannot hold named in notes ("+subtitles none" keeps none, "+subtitles
// burn" draws the first into the picture). An audio-only output whose
// container keeps covers keeps the input's cover picture. "-an" and "-vn"
// keep their meaning. The "+" switches are Kelvane's own and never reach
// the encoder.
//
// Shape: "-s WxH" is a box the picture fits inside with its displayed
// aspect (rotation and pixel aspect applied, or the profile's "-aspect"),
// even sides and square pixels; MPEG-2 and H.263 outputs get exactly the box,
// the picture padded to it, MPEG-2 flagged 4:3 or 16:9, whichever is nearer
// (or the "-aspect" given). Without "-s", codecs that cannot store a pixel
// aspect (Flash video, GIF, H.263, Windows Media) get square pixels. Every
// "-vf" of the profile joins one filter chain, before the shape.
//
// Frame timing: Auto leaves the encoder's choice; Constant and Source pass
// "-fps_mode cfr" or "vfr" for video.
//
// Copying (copyFitting): a stream whose codec is the one the profile's
// encoder makes is written as it is ("-c:v copy", "-c:a copy", or
// "-c:a:N copy" for single audio tracks) when no choice of the task changes
// it. A choice equal to what the input holds is no change: a size equal to
// the coded size of square, upright pixels, the same frame rate, aspect,
// pixel format, sample rate or channel count, the "Auto" deinterlacing on
// progressive video, and a bit rate at or above the input stream's own,
// within a tenth (encoding again would lose quality without saving space). Any other
// filter, a volume, burnt-in subtitles, a shape the codec must store in its
// pixels, the Constant frame timing, a "small" quality, a fact the probe did
// not tell, and exactCut for video, all make the stream encoded. The
// encoder-only switches of a copied stream (its codec, bit rate, quality,
// preset and the like) are left out. A profile whose codec is "copy" copies
// whatever the input holds, a range included (it starts at a keyframe).
// Subtitles already in a format the container keeps are copied as well.
//
// Quality and speed, Kelvane's own switches resolved for the profile's video
// encoder (libx264, libx265, libvpx-vp9, libsvtav1, libaom-av1; others
// ignore them):
//   "+quality veryhigh|high|standard|small" gives "-crf N" (VP9 and libaom
//     also "-b:v 0"), only when the profile passes no bit rate of its own
//     ("-b:v" absent or 0): a chosen bit rate wins;
//   "+speed faster|balanced|smaller" gives the encoder's preset: x264 and
//     x265 "-preset veryfast|medium|slow", SVT-AV1 "-preset 10|8|6", VP9 and
//     libaom "-cpu-used 5|4|2".
JobArguments buildJobArguments(const QStringList &profileArguments, const JobInput &input,
                               const QString &containerExtension,
                               FrameTiming timing);

// A path as one option value inside a filter chain.
QString filterPathText(const QString &path);
