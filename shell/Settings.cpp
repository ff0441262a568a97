#include "shell/Settings.h"

#include "platform/KelvaneError.h"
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
    s.syncMode = m_general.synMode;
    return s;
}

bool Settings::fileUsable()
{
    if (m_fileChecked)
        return !m_fileUnusable;
    m_fileChecked = true;
    const QString reason = unusablePreferencesReason(m_layout);
    m_fileUnusable = !reason.isEmpty();
    if (m_fileUnusable) {
        m_general.outputPath = m_layout.defaultOutputDir;
        throw KelvaneError(QCoreApplication::translate("Settings",
                                                       "The preferences file \"%1\" cannot be used: %2. Kelvane "
                                                       "starts with its factory settings and leaves the file as it "
                                                       "is; settings changed in this run are not stored in it.")
                               .arg(m_layout.preferencesFile(), reason));
    }
    return true;
}

// A file reported unusable at the start is left alone, without a second
// message, unless it has been mended or removed since.
bool Settings::fileStorable() const
{
    return !m_fileUnusable || unusablePreferencesReason(m_layout).isEmpty();
}

void Settings::loadGeneral()
{
    if (!fileUsable())
        return;
    m_general = loadGeneralPreferences(m_layout);
}

void Settings::loadWindowChoices(bool hasProfiles)
{
    bool usable = false;
    try {
        usable = fileUsable();
    } catch (const KelvaneError &) {
        m_profileName.clear();
        throw;
    }
    if (!usable) {
        m_profileName.clear();
        return;
    }
    const MainPreferences stored = loadMainPreferences(m_layout, hasProfiles);
    m_general.outputPath = stored.outputPath;
    m_profileName = stored.profile;
}

GeneralSettings Settings::defaults() const
{
    return loadDefaultPreferences(m_layout);
}

void Settings::storeGeneral() const
{
    if (!fileStorable())
        return;
    saveGeneralPreferences(m_layout, m_general);
}

void Settings::store() const
{
    if (!fileStorable())
        return;
    saveMainPreferences(m_layout, m_profileName, m_general.outputPath, m_general);
}
