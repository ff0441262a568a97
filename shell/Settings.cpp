#include "shell/Settings.h"

#include "shell/Preferences.h"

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
    m_general = loadGeneralPreferences(m_layout);
}

void Settings::loadWindowChoices(bool hasProfiles)
{
    const MainPreferences stored = loadMainPreferences(m_layout, hasProfiles);
    m_general.outputPath = stored.outputPath;
    m_profileIndex = stored.profile;
}

GeneralSettings Settings::defaults() const
{
    return loadDefaultPreferences(m_layout);
}

void Settings::storeGeneral() const
{
    saveGeneralPreferences(m_layout, m_general);
}

void Settings::store() const
{
    saveMainPreferences(m_layout, m_profileIndex, m_general.outputPath, m_general);
}
