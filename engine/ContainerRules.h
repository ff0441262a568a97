#pragma once

#include <QString>

// What an output container can hold besides one video and one audio stream,
// by the output file's extension (without its dot, any letter case).
struct ContainerRules
{
    QString name;                      // how the user knows it: "MP4", "MKV"
    bool severalAudioTracks = false;
    // The codec text subtitles are converted to; empty when the container
    // takes none.
    QString textSubtitleCodec;
    // Text subtitles already in a format the container holds are copied.
    bool copiesTextSubtitles = false;
    // Picture subtitles are copied: every kind, or DVD subtitles only.
    bool copiesBitmapSubtitles = false;
    bool dvdSubtitlesOnly = false;
    // An audio-only output that keeps the input's cover picture.
    bool keepsCover = false;
    // A track's title is kept as its handler's name (MP4, MOV), which is
    // where players look for it there.
    bool titlesAsHandlerNames = false;
};

ContainerRules containerRules(const QString &extension);
