#include "shell/Settings.h"

#include "platform/PathText.h"
#include "shell/Preferences.h"

Settings::Settings(const QString &appDir) : m_appDir(appDir.isEmpty() ? appDir : ensureTrailingSeparator(appDir))
{
    // Until the file is read no completion action is on: a file that cannot
    // be read must not make a batch open folders.
    m_general.autoOpenDir = false;
}

void Settings::setGeneralRules(const GeneralSettings &general)
{
    const QString folder = m_general.outputPath;
    m_general = general;
    m_general.outputPath = folder;
}

BatchSettingsSnapshot Settings::snapshot() const
{
    BatchSettingsSnapshot s;
    s.renameExisting = !m_general.overwrite;
    s.autoOpenDir = m_general.autoOpenDir;
    s.autoExit = m_general.autoExit;
    s.autoTurnOff = m_general.autoTurnOff;
    s.conversionsAtOnce = m_general.conversionsAtOnce;
    return s;
}

void Settings::loadGeneral()
{
    m_general = loadGeneralPreferences(m_appDir);
}

void Settings::loadWindowChoices(bool hasProfiles)
{
    const MainPreferences stored = loadMainPreferences(m_appDir, hasProfiles);
    m_general.outputPath = stored.outputPath;
    m_profileIndex = stored.profile;
}

GeneralSettings Settings::defaults() const
{
    return loadDefaultPreferences(m_appDir);
}

void Settings::storeGeneral() const
{
    saveGeneralPreferences(m_appDir, m_general);
}

void Settings::store() const
{
    saveMainPreferences(m_appDir, m_profileIndex, m_general.outputPath, m_general);
}
