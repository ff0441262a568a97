/*
 * Opens a local media file with libavformat, reads its stream information into a MediaFacts, and
 * turns that into one tab-separated answer line. readMediaFacts fills a file-wide summary from the
 * first real video stream and the first audio stream. It also describes every stream, cover
 * pictures included. answerLine then writes "ok" with named fields, or "cannot open" with the
 * reason. InputCloser closes the input on every return from readMediaFacts.
 */
#include "MediaFacts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/pixdesc.h>
}

#include <climits>
#include <cmath>
#include <cstdio>

namespace {

std::string errorText(int code)
{
    // The buffer is zeroed, so it holds a terminated string even if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A field value must not break the line format.
std::string clean(std::string text)
{
    for (char &c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// Without AV_DICT_MATCH_CASE the key is matched ignoring case. A missing tag gives an empty
// string.
std::string tagText(const AVDictionary *tags, const char *key)
{
    const AVDictionaryEntry *entry = av_dict_get(tags, key, nullptr, 0);
    return entry && entry->value ? entry->value : "";
}

const char *kindName(const AVStream *stream)
{
    switch (stream->codecpar->codec_type) {
    // A video stream carrying an attached picture is reported as "cover", not as "video".
    case AVMEDIA_TYPE_VIDEO: return (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) ? "cover" : "video";
    case AVMEDIA_TYPE_AUDIO: return "audio";
    case AVMEDIA_TYPE_SUBTITLE: return "subtitle";
    case AVMEDIA_TYPE_ATTACHMENT: return "attachment";
    default: return "data";
    }
}

// The turn a player gives the picture, from the stream's display matrix:
// 0, 90, 180 or 270 degrees.
int rotationOf(const AVStream *stream)
{
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix)
        return 0;
    const double angle = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    if (std::isnan(angle))
        return 0;
    // Rounds to the nearest quarter turn, then maps it into 0 to 3 quarter turns. Example: -90
    // gives turns -1, and ((-1 % 4) + 4) % 4 is 3, so 270. An angle of 45 rounds to one turn, so
    // 90.
    const long turns = std::lround(angle / 90.0);
    return int(((turns % 4) + 4) % 4) * 90;
}

const char *fieldOrderName(AVFieldOrder order)
{
    switch (order) {
    case AV_FIELD_PROGRESSIVE: return "progressive";
    case AV_FIELD_TT: return "tt";
    case AV_FIELD_BB: return "bb";
    case AV_FIELD_TB: return "tb";
    case AV_FIELD_BT: return "bt";
    // Unknown or unset field orders give an empty field.
    default: return "";
    }
}

// Holds the opened input so that avformat_close_input runs whichever return readMediaFacts takes.
struct InputCloser
{
    AVFormatContext *context = nullptr;
    ~InputCloser() { avformat_close_input(&context); }
};

} // namespace

std::string lengthText(long long microseconds)
{
    // Adds half a hundredth of a second, so the truncation below rounds to the nearest hundredth;
    // the guard keeps the addition from overflowing.
    if (microseconds <= LLONG_MAX - 5000)
        microseconds += 5000;
    long long secs = microseconds / AV_TIME_BASE;
    const long long us = microseconds % AV_TIME_BASE;
    long long mins = secs / 60;
    secs %= 60;
    const long long hours = mins / 60;
    mins %= 60;
    char text[64];
    // Example: 3,723,456,789 µs plus 5000 gives 3723 s and 461,789 µs, so the text is
    // "01:02:03.46".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", hours, mins, secs, (100 * us) / AV_TIME_BASE);
    return text;
}

MediaFacts readMediaFacts(const std::string &path)
{
    MediaFacts facts;
    if (path.empty()) {
        facts.reason = "No such file or directory";
        return facts;
    }
    // Only local files: a playlist must not make the helper reach out to the
    // network. A relative name is marked as a file so that a colon in it is
    // not read as a protocol.
    const std::string url = path.front() == '/' ? path : "file:" + path;
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The encoder reads every program of a transport stream; so do we, or
    // a stream could go missing from the answer.
    av_dict_set(&options, "scan_all_pmts", "1", AV_DICT_DONT_OVERWRITE);
    InputCloser input;
    const int opened = avformat_open_input(&input.context, url.c_str(), nullptr, &options);
    // The options are freed right after opening, on success and on failure alike.
    av_dict_free(&options);
    if (opened < 0) {
        facts.reason = errorText(opened);
        return facts;
    }
    AVFormatContext *context = input.context;
    const int found = avformat_find_stream_info(context, nullptr);
    // Like the encoder: streams it could not fully read are still reported;
    // without any stream there is nothing to tell.
    if (found < 0 && context->nb_streams == 0) {
        facts.reason = "could not find codec parameters";
        return facts;
    }

    facts.opened = true;
    // The duration is in AV_TIME_BASE units, which lengthText expects.
    facts.length = context->duration != AV_NOPTS_VALUE ? lengthText(context->duration) : "N/A";
    facts.container = context->iformat && context->iformat->name ? context->iformat->name : "";
    // Integer division truncates: 1,499,999 bit/s gives 1499.
    facts.bitRateKbps = context->bit_rate > 0 ? context->bit_rate / 1000 : 0;
    bool haveVideo = false;
    bool haveAudio = false;
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVStream *stream = context->streams[i];
        const AVCodecParameters *par = stream->codecpar;
        MediaFacts::Stream described;
        described.kind = kindName(stream);
        described.codec = avcodec_get_name(par->codec_id);
        described.language = tagText(stream->metadata, "language");
        described.title = tagText(stream->metadata, "title");
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            described.channels = par->ch_layout.nb_channels;
            described.sampleRate = par->sample_rate > 0 ? par->sample_rate : 0;
        } else if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            const char *format = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format));
            described.pixelFormat = format ? format : "";
            if (par->width > 0 && par->height > 0)
                described.codedSize = std::to_string(par->width) + "x" + std::to_string(par->height);
            // Only a non-square aspect is reported, reduced to lowest terms. Example: 128:90
            // becomes 64:45, while 1:1 leaves the field empty.
            AVRational sar = stream->sample_aspect_ratio.num > 0 ? stream->sample_aspect_ratio : par->sample_aspect_ratio;
            if (sar.num > 0 && sar.den > 0 && sar.num != sar.den) {
                av_reduce(&sar.num, &sar.den, sar.num, sar.den, 1 << 30);
                described.sampleAspect = std::to_string(sar.num) + ":" + std::to_string(sar.den);
            }
            // The average rate, as the encoder keeps it when it copies.
            const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
            if (rate.num > 0 && rate.den > 0)
                described.frameRate = std::to_string(rate.num) + "/" + std::to_string(rate.den);
            described.fieldOrder = fieldOrderName(par->field_order);
            described.rotation = rotationOf(stream);
        }
        described.bitRateKbps = par->bit_rate > 0 ? par->bit_rate / 1000 : 0;
        facts.streams.push_back(described);
        // Only the first non-cover video stream and the first audio stream fill the file-wide
        // summary; later ones are only described in the stream list.
        if (par->codec_type == AVMEDIA_TYPE_VIDEO && !haveVideo
            && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            // A cover picture is listed as video, but is none.
            haveVideo = true;
            facts.videoCodec = avcodec_get_name(par->codec_id);
            if (par->width > 0)
                facts.frameSize = std::to_string(par->width) + "x" + std::to_string(par->height);
            // The container's pixel aspect wins over the codec's, as when
            // the encoder reads it.
            AVRational sar = stream->sample_aspect_ratio.num > 0 ? stream->sample_aspect_ratio : par->sample_aspect_ratio;
            if (sar.num > 0 && sar.den > 0 && sar.num != sar.den) {
                av_reduce(&sar.num, &sar.den, sar.num, sar.den, 1 << 30);
                facts.sampleAspect = std::to_string(sar.num) + ":" + std::to_string(sar.den);
            }
            facts.rotation = rotationOf(stream);
            facts.fieldOrder = fieldOrderName(par->field_order);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO && !haveAudio) {
            haveAudio = true;
            facts.audioCodec = avcodec_get_name(par->codec_id);
            facts.audioChannels = par->ch_layout.nb_channels;
        }
    }
    return facts;
}

std::string answerLine(const MediaFacts &facts)
{
    // A failed open gives only the reason, with no fields.
    if (!facts.opened)
        return "cannot open\t" + clean(facts.reason);
    std::string line = "ok";
    // Every field is written even when empty, so each "ok" line has the same names in the same
    // order.
    const auto field = [&line](const char *name, const std::string &value) {
        line += '\t';
        line += name;
        line += '=';
        line += clean(value);
    };
    field("length", facts.length);
    field("size", facts.frameSize);
    field("container", facts.container);
    field("video", facts.videoCodec);
    field("audio", facts.audioCodec);
    field("channels", facts.audioChannels > 0 ? std::to_string(facts.audioChannels) : std::string());
    field("bitrate", facts.bitRateKbps > 0 ? std::to_string(facts.bitRateKbps) : std::string());
    field("sar", facts.sampleAspect);
    field("rotation", facts.rotation != 0 ? std::to_string(facts.rotation) : std::string());
    field("fields", facts.fieldOrder);
    for (const MediaFacts::Stream &stream : facts.streams) {
        std::string language = stream.language;
        // Commas in the language become spaces, because the stream's parts are joined with commas.
        for (char &c : language) {
            if (c == ',')
                c = ' ';
        }
        // Zero or negative numbers are written as empty parts.
        const auto number = [](long long n) { return n > 0 ? std::to_string(n) : std::string(); };
        field("stream", stream.kind + "," + stream.codec + "," + language + "," + number(stream.channels) + ","
                            + stream.pixelFormat + "," + stream.codedSize + "," + stream.sampleAspect + ","
                            + stream.frameRate + "," + stream.fieldOrder + "," + number(stream.rotation) + ","
                            + number(stream.sampleRate) + "," + number(stream.bitRateKbps) + "," + stream.title);
    }
    return line;
}
