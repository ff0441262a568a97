#include "shell/ui/Settings.h"

#include "profiles/ProfileFiles.h"
#include "profiles/ui/ProfileEditors.h"

void TSettingForm::LoadProfile(const QString &path)
{
    ProfileRows rows;
    try {
        if (!LoadProfileRows(path, rows))
            return;
    } catch (...) {
        // The rows read before the fault stay on show, but they are not the
        // whole profile.
        m_wholeProfilePath.clear();
        m_editors->ApplyProfileRows(rows, false);
        throw;
    }
    m_editors->ApplyProfileRows(rows);
    m_wholeProfilePath = path;
}

void TSettingForm::SaveProfile(const QString &path)
{
    ::SaveProfile(path, m_editors->Lookup());
}

void TSettingForm::SaveProfileAs(const QString &source, const QString &target)
{
    ::SaveProfileAs(source, target, m_editors->Lookup());
}

ValueListEditor *TSettingForm::vleVideo() const { return m_editors->vleVideo(); }
ValueListEditor *TSettingForm::vleAudio() const { return m_editors->vleAudio(); }
ValueListEditor *TSettingForm::vleAdvanced() const { return m_editors->vleAdvanced(); }
