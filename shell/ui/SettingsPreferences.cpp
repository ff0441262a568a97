#include "shell/ui/Settings.h"

#include "profiles/NewInifiles.h"

namespace {

const QString MainSection = QStringLiteral("Main");
const QString DefaultSection = QStringLiteral("Default");

} // namespace

QString TSettingForm::PreferencesPath() const
{
    return m_appDir + QStringLiteral("Preferences.ini");
}

void TSettingForm::LoadPreferences()
{
    TNewInifile ini(PreferencesPath());
    SetGeneralValues(ini.ReadString(MainSection, QStringLiteral("Output Path"), m_appDir),
                     ini.ReadInteger(MainSection, QStringLiteral("Syn Mode"), 0),
                     ini.ReadBool(MainSection, QStringLiteral("Auto Open Dir"), true),
                     ini.ReadBool(MainSection, QStringLiteral("Auto Exit"), false),
                     ini.ReadBool(MainSection, QStringLiteral("Auto Turn Off"), false),
                     ini.ReadBool(MainSection, QStringLiteral("Overwrite"), true));
    ini.SaveAndFree();
}

void TSettingForm::SavePreferences()
{
    TNewInifile ini(PreferencesPath());
    ini.WriteString(MainSection, QStringLiteral("Output Path"), OutputDir());
    ini.WriteInteger(MainSection, QStringLiteral("Syn Mode"), SynMode());
    ini.WriteBool(MainSection, QStringLiteral("Auto Open Dir"), AutoOpenDir());
    ini.WriteBool(MainSection, QStringLiteral("Auto Exit"), AutoExit());
    ini.WriteBool(MainSection, QStringLiteral("Auto Turn Off"), AutoTurnOff());
    ini.WriteBool(MainSection, QStringLiteral("Overwrite"), Overwrite());
    ini.SaveAndFree();
}

void TSettingForm::LoadDefaultPreferences()
{
    // The factory section: "Auto Open Dir" falls back to false here, unlike
    // in [Main].
    TNewInifile ini(PreferencesPath());
    SetGeneralValues(ini.ReadString(DefaultSection, QStringLiteral("Output Path"), m_appDir),
                     ini.ReadInteger(DefaultSection, QStringLiteral("Syn Mode"), 0),
                     ini.ReadBool(DefaultSection, QStringLiteral("Auto Open Dir"), false),
                     ini.ReadBool(DefaultSection, QStringLiteral("Auto Exit"), false),
                     ini.ReadBool(DefaultSection, QStringLiteral("Auto Turn Off"), false),
                     ini.ReadBool(DefaultSection, QStringLiteral("Overwrite"), true));
    ini.SaveAndFree();
}
