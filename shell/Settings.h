#pragma once

#include "engine/BatchSettings.h"
#include "platform/AppLayout.h"
#include "platform/Result.h"
#include "shell/GeneralSettings.h"

#include <QString>

// The settings of the running program: the output folder, the chosen profile
// and the General page's values. One object lives for the program's run. The
// settings dialog edits it, a batch takes a snapshot of it when it starts and
// the main window stores it at exit. Preferences.ini in the layout's user
// folder holds it between runs; loads and stores go through shell/Preferences
// and fail with a message as those do.
class Settings
{
public:
    explicit Settings(const AppLayout &layout);
    // A portable layout in appDir, the program's folder.
    explicit Settings(const QString &appDir = QString());

    QString appDir() const { return m_layout.programDir; }
    const AppLayout &layout() const { return m_layout; }

    QString outputFolder() const { return m_general.outputPath; }
    void setOutputFolder(const QString &folder) { m_general.outputPath = folder; }
    // The chosen profile's name; empty when none is chosen. As loaded from an
    // older file, the profile's position in the list (see MainPreferences).
    QString profileName() const { return m_profileName; }
    void setProfileName(const QString &name) { m_profileName = name; }

    // The General page's values; outputPath is the output folder.
    GeneralSettings general() const { return m_general; }
    void setGeneral(const GeneralSettings &general) { m_general = general; }
    // The General page's values without the output folder, which keeps its
    // own value.
    void setGeneralRules(const GeneralSettings &general);

    // What a batch follows, as the settings are now.
    BatchSettingsSnapshot snapshot() const;

    // The output folder and the General page's values from [Main]. A file
    // that cannot serve as preferences (see unusablePreferencesReason) is
    // reported once, by the first load, with a message; the settings then
    // keep their factory values and nothing is stored in that file.
    Result<void> loadGeneral();
    // The output folder and, when the window has profiles to choose from,
    // the chosen profile from [Main] (the profile stays empty otherwise).
    Result<void> loadWindowChoices(bool hasProfiles);
    // The factory values of [Default], for "Load Default"; nothing is
    // changed here or in the file.
    Result<GeneralSettings> defaults() const;
    // Writes the output folder and the General page's values into [Main]
    // (the dialog's OK).
    Result<void> storeGeneral() const;
    // Writes everything into [Main] (the program's end).
    Result<void> store() const;

private:
    AppLayout m_layout;
    GeneralSettings m_general;
    QString m_profileName;

    // Whether the file may be read; the first call that finds it may not
    // fails with why, later ones only answer.
    Result<bool> fileUsable();
    bool fileStorable() const;
    mutable bool m_fileChecked = false;
    mutable bool m_fileUnusable = false;
};
