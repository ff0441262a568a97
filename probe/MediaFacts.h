#pragma once

#include <string>
#include <vector>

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
    // The first video's pixel aspect ("64:45"; empty when square or not
    // known), the rotation a player applies to it in degrees (0, 90, 180,
    // 270) and its field order ("progressive", "tt", "bb", "tb", "bt"; empty
    // when not known).
    std::string sampleAspect;
    int rotation = 0;
    std::string fieldOrder;
    // Every stream, in the file's order.
    struct Stream
    {
        std::string kind;  // "video", "audio", "subtitle", "cover" (an attached picture), "data", "attachment"
        std::string codec;
        std::string language;
        int channels = 0;
        std::string title;
        // What deciding whether the stream can be copied as it is needs
        // (empty or 0 when not known): a video's pixel format, coded size
        // ("WIDTHxHEIGHT"), pixel aspect ("64:45"; empty when square), frame
        // rate ("30000/1001"), field order and turn; an audio's sample rate;
        // either's bit rate.
        std::string pixelFormat;
        std::string codedSize;
        std::string sampleAspect;
        std::string frameRate;
        std::string fieldOrder;
        int rotation = 0;
        int sampleRate = 0;
        long long bitRateKbps = 0;
    };
    std::vector<Stream> streams;
};

// Opens path with the demuxing library and reads its streams' parameters the
// way the encoder does before it prints its report.
MediaFacts readMediaFacts(const std::string &path);

// A length in the library's microseconds as the encoder's report prints it:
// hundredths, half a hundredth added and the rest cut off.
std::string lengthText(long long microseconds);

// One answer line (without its newline): "ok" and tab-separated name=value
// fields, or "cannot open" and the reason. Each stream is one field
// "stream=KIND,CODEC,LANGUAGE,CHANNELS,PIXFMT,SIZE,SAR,RATE,FIELDS,ROTATION,
// HZ,KBPS,TITLE", in the file's order; the title is last because it may hold
// commas.
std::string answerLine(const MediaFacts &facts);
