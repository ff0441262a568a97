/*
 * Holds the running program's settings in memory and moves them to and from the preferences file
 * through the Preferences functions. The file is judged once, by whichever load runs first.
 * m_fileChecked and m_fileUnusable keep that verdict for every later load and store. An unusable
 * file leaves the factory values, with autoOpenDir off and the default output folder. Stores then
 * skip that file without a message unless it has since been mended or removed.
 */
#include "shell/Settings.h"

#include "shell/Preferences.h"

#include <QCoreApplication>

Settings::Settings(const QString &appDir) : Settings(AppLayout::portable(appDir))
{
}

Settings::Settings(const AppLayout &layout) : m_layout(layout)
{
    // Until the file is read no completion action is on: a file that cannot
    // be read must not make a batch open folders.
    m_general.autoOpenDir = false;
}

void Settings::setGeneralRules(const GeneralSettings &general)
{
    // The folder is kept aside before the whole struct is overwritten and then put back, so the
    // outputPath in general has no effect here.
    const QString folder = m_general.outputPath;
    m_general = general;
    m_general.outputPath = folder;
}

BatchSettingsSnapshot Settings::snapshot() const
{
    // The snapshot is returned by value and leaves out the output folder. A running batch
    // therefore keeps these rules even if the settings are changed later.
    BatchSettingsSnapshot s;
    s.renameExisting = !m_general.overwrite;
    s.autoOpenDir = m_general.autoOpenDir;
    s.autoExit = m_general.autoExit;
    s.autoTurnOff = m_general.autoTurnOff;
    s.conversionsAtOnce = m_general.conversionsAtOnce;
    s.syncMode = m_general.synMode;
    s.copyFitting = m_general.copyFitting;
    s.fastCut = m_general.fastCut;
    return s;
}

Result<bool> Settings::fileUsable()
{
    // Later calls only answer true or false; the failure carrying the message comes from the first
    // call alone.
    if (m_fileChecked)
        return !m_fileUnusable;
    m_fileChecked = true;
    const QString reason = unusablePreferencesReason(m_layout);
    m_fileUnusable = !reason.isEmpty();
    if (m_fileUnusable) {
        // The output folder is set to the default here because no load will read it from this
        // file.
        m_general.outputPath = m_layout.defaultOutputDir;
        return Failure{QCoreApplication::translate("Settings",
                                                   "The preferences file \"%1\" cannot be used: %2. Kelvane "
                                                   "starts with its factory settings and leaves the file as it "
                                                   "is; settings changed in this run are not stored in it.")
                           .arg(m_layout.preferencesFile(), reason)};
    }
    return true;
}

// A file reported unusable at the start is left alone, without a second
// message, unless it has been mended or removed since.
bool Settings::fileStorable() const
{
    return !m_fileUnusable || unusablePreferencesReason(m_layout).isEmpty();
}

Result<void> Settings::loadGeneral()
{
    const Result<bool> usable = fileUsable();
    if (!usable)
        return Failure{usable.reason()};
    // The file is unusable and was already reported by an earlier call, so the factory values stay
    // and the load succeeds.
    if (!*usable)
        return {};
    const Result<GeneralSettings> stored = loadGeneralPreferences(m_layout);
    if (!stored)
        return Failure{stored.reason()};
    m_general = *stored;
    return {};
}

Result<void> Settings::loadWindowChoices(bool hasProfiles)
{
    const Result<bool> usable = fileUsable();
    if (!usable || !*usable) {
        m_profileName.clear();
        // The profile is cleared on both paths. The first call passes on the message, and later
        // calls succeed quietly.
        return usable ? Result<void>() : Failure{usable.reason()};
    }
    const Result<MainPreferences> stored = loadMainPreferences(m_layout, hasProfiles);
    if (!stored)
        return Failure{stored.reason()};
    // Only the output folder and the profile are taken from the file; the General values loaded by
    // loadGeneral stay as they are.
    m_general.outputPath = stored->outputPath;
    m_profileName = stored->profile;
    return {};
}

Result<GeneralSettings> Settings::defaults() const
{
    return loadDefaultPreferences(m_layout);
}

Result<void> Settings::storeGeneral() const
{
    // An unusable file counts as a successful store that writes nothing.
    if (!fileStorable())
        return {};
    return saveGeneralPreferences(m_layout, m_general);
}

Result<void> Settings::store() const
{
    if (!fileStorable())
        return {};
    return saveMainPreferences(m_layout, m_profileName, m_general.outputPath, m_general);
}
