#pragma once

#include "shell/GeneralSettings.h"

#include "platform/Result.h"

#include <QString>

struct AppLayout;

// "Preferences.ini" in the layout's user folder (beside a portable program).
// Every operation opens the file, reads or writes its keys in a fixed order
// and releases it; a failed read or write gives a message naming the file.
// An output path the file cannot hold (a line break or a null character in
// the folder's name) is refused: the saves write every other key, keep the
// stored path, and then fail with a message saying so.

// The appDir forms below work on a portable layout in appDir.
QString preferencesPath(const QString &appDir);

// The most conversions a batch may run at once: the machine's cores.
int maxConversionsAtOnce();
// count held to 1..maxConversionsAtOnce().
int clampConversionsAtOnce(int count);

// Why the layout's preferences file cannot serve as preferences, or
// empty when it can (a missing file can: it is written at the end). It cannot
// when it is a folder, a pipe or another thing that is no regular file, when
// it cannot be read, when it is far larger than preferences ever are, or
// when it holds binary data. Such a file is the user's to mend; storing into
// it would lose what it holds.
QString unusablePreferencesReason(const AppLayout &layout);
QString unusablePreferencesReason(const QString &appDir);

// What the main window restores when it is shown.
struct MainPreferences
{
    QString outputPath;
    // The chosen profile's name; an older file holds its position in the
    // list instead. Only read when the window has profiles to choose from;
    // empty otherwise and when the file names none.
    QString profile;
};

// [Main] "Output Path" (default the layout's default output folder), then
// "Profile" when hasProfiles.
Result<MainPreferences> loadMainPreferences(const AppLayout &layout, bool hasProfiles);
Result<MainPreferences> loadMainPreferences(const QString &appDir, bool hasProfiles);

// Writes [Main] "Profile", the profile's name (unless profileName is empty:
// nothing chosen),
// "Output Path", then the General page values, in that order (keys new to the file are inserted under the header, so a file
// written from nothing lists them in reverse).
Result<void> saveMainPreferences(const AppLayout &layout, const QString &profileName, const QString &outputPath,
                                 const GeneralSettings &general);
Result<void> saveMainPreferences(const QString &appDir, const QString &profileName, const QString &outputPath,
                                 const GeneralSettings &general);

// The General page values stored in [Main] (Auto Open Dir defaults to true;
// ConversionsAtOnce to 1, and held to the machine's cores; CopyFittingStreams
// to true, FastCut to false).
Result<GeneralSettings> loadGeneralPreferences(const AppLayout &layout);
Result<GeneralSettings> loadGeneralPreferences(const QString &appDir);

// The factory values of [Default] (Auto Open Dir defaults to false there).
// Reads only; [Main] is untouched.
Result<GeneralSettings> loadDefaultPreferences(const AppLayout &layout);
Result<GeneralSettings> loadDefaultPreferences(const QString &appDir);

// Writes [Main] "Output Path", "Syn Mode", "Auto Open Dir", "Auto Exit",
// "Auto Turn Off", "Overwrite", in that order, then "ConversionsAtOnce" when
// it is not 1 or the file has it already, and likewise "CopyFittingStreams"
// when not 1 and "FastCut" when not 0.
Result<void> saveGeneralPreferences(const AppLayout &layout, const GeneralSettings &general);
Result<void> saveGeneralPreferences(const QString &appDir, const GeneralSettings &general);
