/*
 * Fills the General page from stored or default preferences, and stores it back.
 */
#include "shell/ui/Settings.h"

#include "shell/Preferences.h"

void TSettingForm::LoadPreferences()
{
    SetGeneral(LoadSettingPreferences(m_appDir));
}

void TSettingForm::SavePreferences()
{
    SaveSettingPreferences(m_appDir, General());
}

void TSettingForm::LoadDefaultPreferences()
{
    // The leading :: calls the free function, not this member of the same name.
    SetGeneral(::LoadDefaultPreferences(m_appDir));
}
