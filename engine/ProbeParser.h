#pragma once

#include "engine/MediaStream.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What a probe learned about an input. All empty when no probe could run.
struct ProbeResult
{
    QString lengthText;  // the length text exactly as the encoder wrote it
    QString sizeText;    // " WIDTHxHEIGHT", its leading blank kept; empty without video
    QString startText;   // "00:00:00.0" after a probe
    QString endText;     // equal to lengthText after a probe
    // Why the encoder could not read the input, in its own words; empty when
    // it could, and when it said nothing at all.
    QString errorText;
    // Facts for the task's tooltip, from the probe helper (the text probe
    // leaves them empty): the container's name, the first video and audio
    // stream's codec, the audio's channel count and the overall bit rate in
    // kb/s; 0 when not known.
    QString container;
    QString videoCodec;
    QString audioCodec;
    int audioChannels = 0;
    int bitRateKbps = 0;
    // Every stream in the file's order (both probes); empty when the input
    // could not be read.
    QList<MediaStream> streams;
    // The first video's pixel aspect ("64:45"; empty when square or not
    // told), the turn a player gives it (0, 90, 180, 270 degrees) and its
    // field order: "progressive", "tt" or "bb" (top or bottom field first),
    // "tb" or "bt" (the same, coded the other way round); empty when not
    // known.
    QString sampleAspect;
    int rotation = 0;
    QString fieldOrder;

    friend bool operator==(const ProbeResult &, const ProbeResult &) = default;
};
Q_DECLARE_METATYPE(ProbeResult)

// Reads the encoder's whole report on inputPath (every read joined, decoded
// as UTF-8). The length is the text after the path, "Duration", a colon and
// a blank, up to the next comma, when that is a time (H:MM:SS, decimals
// allowed) or "N/A"; otherwise there is none. The size is taken from the report's first
// "Video:" line that is not an attached picture (the cover of an audio
// file): the first of its comma-separated fields (commas inside (...) or
// [...] do not separate) that starts with WIDTHxHEIGHT. A report holding
// neither an "Input #" header nor a "Duration" is the encoder's refusal: its
// reason goes to errorText and the length and size stay empty. Every
// "Stream #" line gives a stream (its kind, codec, language, an audio
// stream's channels and the "title" of its metadata); the first video line
// also gives the pixel aspect ("[SAR N:D ..."), the field order (from the
// pixel format's parentheses) and the rotation (its "displaymatrix" line).
ProbeResult parseProbeReport(const QString &inputPath, const QString &wholeOutput);
