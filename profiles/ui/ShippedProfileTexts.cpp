// The texts of the shipped profiles that read differently in another
// language: their parameter names and choices. Listed for lupdate, which
// cannot read the profile files; the files keep their English texts, and
// the editors look each text up as they show it (see ProfileTexts). A
// text missing here, of a profile added later, shows as written.
// Kept by hand beside data/Profiles: a shipped profile that gains a text
// worth translating adds it here, and lupdate then asks for its German.
#include "profiles/ui/ProfileTexts.h"

#include <QtGlobal>

namespace ProfileTexts {

[[maybe_unused]] const char *const TranslatedTexts[] = {
    QT_TRANSLATE_NOOP("ProfileTexts", "Video Codec"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Video Size"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Bit Rate"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Frame Rate"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Aspect"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Disable Video"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Audio Codec"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Audio Bitrate"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Sample Rate"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Channels"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Volume"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Disable Audio"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Bit Exact Algorithms"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Deinterlace"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Audio Tracks"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Subtitles"),
    QT_TRANSLATE_NOOP("ProfileTexts", "No"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Yes"),
    QT_TRANSLATE_NOOP("ProfileTexts", "MPEG-4 (Xvid compatible)"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Original Size"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Custom Size"),
    QT_TRANSLATE_NOOP("ProfileTexts", "All"),
    QT_TRANSLATE_NOOP("ProfileTexts", "First only"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Flash Video (Sorenson H.263)"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Automatic"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Keep"),
    QT_TRANSLATE_NOOP("ProfileTexts", "None"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Burn in the first"),
    QT_TRANSLATE_NOOP("ProfileTexts", "352x576 (PAL half D1)"),
    QT_TRANSLATE_NOOP("ProfileTexts", "352x480 (NTSC half D1)"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Auto"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Quality"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Speed"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Very high"),
    QT_TRANSLATE_NOOP("ProfileTexts", "High"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Standard"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Small file"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Faster"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Balanced"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Smaller file"),
    QT_TRANSLATE_NOOP("ProfileTexts", "Copy"),
};

const char *const ShippedProfiles[] = {
    "3GP for phones (H.263 + AAC)",
    "AVI (MPEG-4 + MP3)",
    "Animated GIF",
    "FLAC audio (lossless)",
    "FLV (Flash Video + MP3)",
    "M4A audio (AAC)",
    "MKV (AV1 + Opus)",
    "MKV (H.264 + AAC)",
    "MKV (keep all streams)",
    "MOV (H.264 + AAC)",
    "MP3 audio only",
    "MP4 (H.264 + AAC)",
    "MP4 (H.265 + AAC)",
    "MP4 (MPEG-4 + AAC)",
    "MPEG-2 for DVD players (.mpg)",
    "Opus audio",
    "VOB (MPEG-2 + AC-3)",
    "WMV (Windows Media 8 + WMA)",
    "WebM (VP9 + Opus)",
};

QStringList shippedProfileNames()
{
    QStringList names;
    for (const char *name : ShippedProfiles)
        names << QString::fromUtf8(name);
    return names;
}

} // namespace ProfileTexts
