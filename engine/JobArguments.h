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
};

// The encoder arguments that go between a job's input and its output.
struct JobArguments
{
    QStringList arguments;
    // Streams of the input the output does not get, one sentence each.
    QStringList notes;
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
JobArguments buildJobArguments(const QStringList &profileArguments, const JobInput &input, const QString &containerExtension,
                               FrameTiming timing);

// A path as one option value inside a filter chain.
QString filterPathText(const QString &path);
