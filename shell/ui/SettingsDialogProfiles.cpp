#include "shell/ui/SettingsDialog.h"

#include "profiles/Profile.h"
#include "profiles/ui/ProfileEditors.h"

#include <QDir>
#include <QFileInfo>

Result<void> SettingsDialog::loadProfile(const QString &path)
{
    const Result<bool> loaded = m_editors->loadProfile(path);
    if (!loaded) {
        // The rows read before the fault stay on show, but they are not the
        // whole profile.
        m_wholeProfilePath.clear();
        return Failure{loaded.reason()};
    }
    if (*loaded)
        m_wholeProfilePath = path;
    return {};
}

// Both saves read the file afresh, so that what they write fits the file as
// it is now.
Result<void> SettingsDialog::saveProfile(const QString &path, const QString &target)
{
    if (path != target) {
        // A shipped profile the user changed becomes the user's own copy,
        // which is what is shown and saved from now on.
        QDir().mkpath(QFileInfo(target).absolutePath());
        const Result<void> copied = saveProfileAs(path, target);
        if (copied)
            m_wholeProfilePath = target;
        return copied;
    }
    Result<std::optional<Profile>> loaded = Profile::load(path);
    if (!loaded)
        return Failure{loaded.reason()};
    std::optional<Profile> &profile = *loaded;
    if (!profile)
        return {};
    m_editors->writeShownValues(*profile);
    return profile->save(path);
}

Result<void> SettingsDialog::saveProfileAs(const QString &source, const QString &target)
{
    Result<std::optional<Profile>> loaded = Profile::load(source);
    if (!loaded)
        return Failure{loaded.reason()};
    std::optional<Profile> &profile = *loaded;
    if (!profile)
        return {};
    m_editors->writeShownValues(*profile);
    return profile->saveAs(target);
}

ValueListEditor *SettingsDialog::videoEditor() const { return m_editors->videoRows(); }
ValueListEditor *SettingsDialog::audioEditor() const { return m_editors->audioRows(); }
ValueListEditor *SettingsDialog::advancedEditor() const { return m_editors->advancedRows(); }
