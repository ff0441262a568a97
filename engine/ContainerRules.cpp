/*
 * Maps an output extension to what its container can hold by comparing the lower-cased extension
 * with fixed groups; each group sets only the flags it differs in, so an unlisted extension keeps
 * the defaults of one audio track, no subtitles and no cover.
 */
#include "engine/ContainerRules.h"

ContainerRules containerRules(const QString &extension)
{
    const QString ext = extension.toLower();
    ContainerRules rules;
    // The name is the given extension upper-cased, so "Mkv" shows as "MKV".
    rules.name = extension.toUpper();
    if (ext == QLatin1StringView("mp4") || ext == QLatin1StringView("m4v") || ext == QLatin1StringView("mov")) {
        rules.severalAudioTracks = true;
        rules.textSubtitleCodec = QStringLiteral("mov_text");
        rules.titlesAsHandlerNames = true;
    } else if (ext == QLatin1StringView("mkv")) {
        rules.severalAudioTracks = true;
        rules.textSubtitleCodec = QStringLiteral("srt");
        rules.copiesTextSubtitles = true;
        rules.copiesBitmapSubtitles = true;
    } else if (ext == QLatin1StringView("webm")) {
        rules.severalAudioTracks = true;
        rules.textSubtitleCodec = QStringLiteral("webvtt");
    } else if (ext == QLatin1StringView("mpg") || ext == QLatin1StringView("mpeg") || ext == QLatin1StringView("vob")) {
        rules.severalAudioTracks = true;
        rules.copiesBitmapSubtitles = true;
        rules.dvdSubtitlesOnly = true;
    } else if (ext == QLatin1StringView("avi") || ext == QLatin1StringView("ts") || ext == QLatin1StringView("m2ts")) {
        rules.severalAudioTracks = true;
    } else if (ext == QLatin1StringView("mp3")) {
        rules.keepsCover = true;
    }
    return rules;
}
