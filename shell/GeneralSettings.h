#pragma once

#include <QString>

// The values of the settings dialog's General page: the default output
// folder, the synchronisation mode, the completion actions and the overwrite
// rule, as Preferences.ini stores them.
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
};
