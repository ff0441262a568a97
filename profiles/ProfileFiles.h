#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Profile files (".kvp"): discovery, loading into editor rows, saving the
// editors back. A profile is an INI file with a [Main] section (Type, Para,
// and the parameter names under "0".."Para-1") and one section per parameter
// (Sort, ReadOnly, cmd, List, Caption, Value, Index).

// One row of a profile editor.
struct EditorRow
{
    QString Key;
    QString Value;
    bool ReadOnly = false;
    bool PickList = false;
    QStringList Choices;
};

// The rows of the three profile editors, and the output extension the
// profile names ("." + Type).
struct ProfileRows
{
    QList<EditorRow> Video, Audio, Advanced;
    QString CurrentExt;
};

// Editor indexes, as a parameter's Sort minus one.
enum ProfileEditorIndex { VideoEditor = 0, AudioEditor = 1, AdvancedEditor = 2 };

// The shown value of the row with the given key (ASCII case ignored) in an
// editor (0 video, 1 audio, 2 advanced); "" when there is no such row.
using EditorLookup = std::function<QString(int editor, const QString &key)>;

// appDir + "Profiles/" + name + ".kvp".
QString ProfilePath(const QString &appDir, const QString &name);

// The names (without directory) of the files in dir whose extension, with
// ASCII letters lower-cased, equals ext lower-cased. No subdirectories, no
// descent. Sorted by name, ignoring case, so the list (and an index stored
// into it) is the same from one run to the next.
QStringList ListFilesWithExt(const QString &dir, const QString &ext);

// A comma-terminated list: every item is followed by ",". Text after the
// last "," is dropped ("A,B" gives only "A"); items are not trimmed and may
// be empty.
QStringList SplitCommaList(const QString &text);

// Which editor a parameter's Sort chooses, given the editor of the parameter
// before it (-1 for the first one). A Sort other than 1, 2 or 3 keeps the
// editor before it, and the video editor when there is none yet.
int EditorForSort(int sort, int previousEditor);

class IniFile;

// One parameter as its section in the profile holds it.
struct ProfileParameter
{
    QString Name;
    int Sort = -1;
    bool ReadOnly = false;
    QString Cmd;
    bool List = true;
    QString Caption;
    QString Value;
    int Index = 0;
    // For a pick list: Caption and Value split with SplitCommaList.
    QStringList Captions;
    QStringList Values;
    // Position of the first of Captions equal to text, ASCII case ignored;
    // -1 when there is none.
    qsizetype CaptionIndex(const QString &text) const;

private:
    friend class ProfileParameters;
    QHash<QString, qsizetype> m_captionIndex;
};

// The parameters a profile lists in [Main], for one walk over them. A name
// listed several times is read from the file once.
class ProfileParameters final
{
public:
    // The store must outlive this object.
    explicit ProfileParameters(const IniFile &ini);

    // "Para", but never past the last of the names "0", "1", ... that [Main]
    // holds: a count beyond them lists no parameter the file describes, and
    // walking it would take as long as the count says (up to two billion).
    // Names missing below that last one read as "".
    int Count() const { return m_count; }
    // Parameter n, 0 <= n < Count().
    ProfileParameter At(int n);

private:
    const IniFile &m_ini;
    int m_count = 0;
    QHash<QString, ProfileParameter> m_read;  // by ASCII-folded name
};

// Fills rows from the profile: clears the three row lists, sets CurrentExt,
// then appends one row per parameter of ProfileParameters, a name listed
// twice giving two rows. Returns false, with rows untouched, when the file
// does not exist.
// An Index outside its row's choices throws KelvaneError
// ("List index out of bounds (N)"); the rows appended up to then, that row
// included with an empty value, stay in rows, so a caller can show them.
bool LoadProfileRows(const QString &path, ProfileRows &rows);

// Writes the editors' shown values back into the profile: Index of pick
// lists, Caption and Value of editable text. Read-only parameters are never
// written; a name listed again is written at its first place only. Does
// nothing when the file does not exist. Throws KelvaneError when the file
// cannot be read or written.
void SaveProfile(const QString &path, const EditorLookup &shownValue);

// Copies source over target, then SaveProfile(target). Does nothing when the
// source does not exist; throws KelvaneError when the copy cannot be written.
void SaveProfileAs(const QString &source, const QString &target, const EditorLookup &shownValue);
