#pragma once

#include <QString>

// The values of the settings dialog's General page: the default output
// folder, the synchronisation mode, the completion actions, the overwrite
// rule, how many conversions run at once and when streams are copied, as
// Preferences.ini stores them.
struct GeneralSettings
{
    QString outputPath;
    // Position in "Auto", "Force Mode", "Progressive Mode"; -1 when none.
    int synMode = 0;
    bool autoOpenDir = true;
    bool autoExit = false;
    bool autoTurnOff = false;
    // true: an existing output file is overwritten; false: the output gets a
    // numbered name instead.
    bool overwrite = true;
    // How many conversions a batch runs at once: 1 up to the machine's cores.
    int conversionsAtOnce = 1;
    // Streams that already fit the output are copied instead of encoded.
    bool copyFitting = true;
    // A task with a range copies its video too, cut at keyframes; otherwise
    // the video of such a task is encoded, cut exactly.
    bool fastCut = false;

    // Whether the finished tasks of the kept list are dropped when the
    // program starts, so that the list does not grow for ever.
    bool removeCompletedAtStart = false;
    // Add Directory also takes the videos in the folder's sub-folders (hidden ones left out).
    bool lookIntoSubfolders = true;
};
