#pragma once

#include <QMetaType>
#include <QString>

// What a probe learned about an input. All empty when no probe could run.
struct ProbeResult
{
    QString ProbeLength;  // the length text exactly as the encoder wrote it
    QString ProbeSize;    // " WIDTHxHEIGHT", its leading blank kept; empty without video
    QString ProbeStart;   // "00:00:00.0" after a probe
    QString ProbeEnd;     // equal to ProbeLength after a probe

    friend bool operator==(const ProbeResult &, const ProbeResult &) = default;
};
Q_DECLARE_METATYPE(ProbeResult)

// Reads the encoder's whole report on inputPath (every read joined, decoded
// as UTF-8). The length is the text after the path, "Duration", a colon and
// a blank, up to the next comma. The size is taken from the report's
// "Video:" line only: the first of its comma-separated fields (commas inside
// (...) or [...] do not separate) that starts with WIDTHxHEIGHT.
ProbeResult ParseProbeReport(const QString &inputPath, const QString &wholeOutput);
