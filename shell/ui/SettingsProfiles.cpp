#include "shell/ui/Settings.h"

#include "profiles/Profile.h"
#include "profiles/ui/ProfileEditors.h"

void TSettingForm::loadProfile(const QString &path)
{
    try {
        if (!m_editors->loadProfile(path))
            return;
    } catch (...) {
        // The rows read before the fault stay on show, but they are not the
        // whole profile.
        m_wholeProfilePath.clear();
        throw;
    }
    m_wholeProfilePath = path;
}

// Both saves read the file afresh, so that what they write fits the file as
// it is now.
void TSettingForm::saveProfile(const QString &path)
{
    std::optional<Profile> profile = Profile::load(path);
    if (!profile)
        return;
    m_editors->writeShownValues(*profile);
    profile->save(path);
}

void TSettingForm::saveProfileAs(const QString &source, const QString &target)
{
    std::optional<Profile> profile = Profile::load(source);
    if (!profile)
        return;
    m_editors->writeShownValues(*profile);
    profile->saveAs(target);
}

ValueListEditor *TSettingForm::vleVideo() const { return m_editors->vleVideo(); }
ValueListEditor *TSettingForm::vleAudio() const { return m_editors->vleAudio(); }
ValueListEditor *TSettingForm::vleAdvanced() const { return m_editors->vleAdvanced(); }
