#include "shell/ui/SettingsDialog.h"

#include "profiles/Profile.h"
#include "profiles/ui/ProfileEditors.h"

#include <QDir>
#include <QFileInfo>

void SettingsDialog::loadProfile(const QString &path)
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
void SettingsDialog::saveProfile(const QString &path, const QString &target)
{
    if (path != target) {
        // A shipped profile the user changed becomes the user's own copy,
        // which is what is shown and saved from now on.
        QDir().mkpath(QFileInfo(target).absolutePath());
        saveProfileAs(path, target);
        m_wholeProfilePath = target;
        return;
    }
    std::optional<Profile> profile = Profile::load(path);
    if (!profile)
        return;
    m_editors->writeShownValues(*profile);
    profile->save(path);
}

void SettingsDialog::saveProfileAs(const QString &source, const QString &target)
{
    std::optional<Profile> profile = Profile::load(source);
    if (!profile)
        return;
    m_editors->writeShownValues(*profile);
    profile->saveAs(target);
}

ValueListEditor *SettingsDialog::videoEditor() const { return m_editors->videoRows(); }
ValueListEditor *SettingsDialog::audioEditor() const { return m_editors->audioRows(); }
ValueListEditor *SettingsDialog::advancedEditor() const { return m_editors->advancedRows(); }
