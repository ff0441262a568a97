#pragma once

#include <QString>

// The General page of the settings: the default output directory, the
// completion actions, the overwrite rule and the synchronisation mode. One
// object lives for the program's run; the batch runner reads it when a batch
// needs it and the preferences file stores it at exit.
struct GeneralSettings
{
    QString OutputPath;
    // Position in "Auto", "Force Mode", "Progressive Mode"; -1 when none.
    int SynMode = 0;
    bool AutoOpenDir = true;
    bool AutoExit = false;
    bool AutoTurnOff = false;
    // true: an existing output file is overwritten; false: the output gets a
    // numbered name instead.
    bool Overwrite = true;
};
