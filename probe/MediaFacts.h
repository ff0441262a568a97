#pragma once

#include <string>

// What the helper tells about one input. Texts are empty when the input has
// no such thing (no video stream, no audio stream, no bit rate).
struct MediaFacts
{
    bool opened = false;
    std::string reason;  // why it could not be opened, when not opened
    std::string length;  // "HH:MM:SS.hh", or "N/A" when the container does not say
    std::string frameSize;  // "WIDTHxHEIGHT"
    std::string container;
    std::string videoCodec;
    std::string audioCodec;
    int audioChannels = 0;
    long long bitRateKbps = 0;
};

// Opens path with the demuxing library and reads its streams' parameters the
// way the encoder does before it prints its report.
MediaFacts readMediaFacts(const std::string &path);

// A length in the library's microseconds as the encoder's report prints it:
// hundredths, half a hundredth added and the rest cut off.
std::string lengthText(long long microseconds);

// One answer line (without its newline): "ok" and tab-separated name=value
// fields, or "cannot open" and the reason.
std::string answerLine(const MediaFacts &facts);
