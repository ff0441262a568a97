#include "shell/ui/Settings.h"

#include "profiles/ProfileFiles.h"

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
        ApplyRows(rows);
        throw;
    }
    ApplyRows(rows);
    m_wholeProfilePath = path;
}

void TSettingForm::SaveProfile(const QString &path)
{
    ::SaveProfile(path, ShownValues());
}

void TSettingForm::SaveProfileAs(const QString &source, const QString &target)
{
    ::SaveProfileAs(source, target, ShownValues());
}

// Stand-in for the profile editors until they are wired in: the rows of the
// last load, unchanged.
void TSettingForm::ApplyRows(const ProfileRows &rows)
{
    m_shownRows = rows;
}

EditorLookup TSettingForm::ShownValues() const
{
    const ProfileRows rows = m_shownRows;
    return [rows](int editor, const QString &key) {
        const QList<EditorRow> &list = editor == AudioEditor ? rows.Audio
                                       : editor == AdvancedEditor ? rows.Advanced : rows.Video;
        for (const EditorRow &row : list) {
            if (row.Key.compare(key, Qt::CaseInsensitive) == 0)
                return row.Value;
        }
        return QString();
    };
}
