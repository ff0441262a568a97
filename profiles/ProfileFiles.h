#pragma once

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

// Fills rows from the profile: clears the three row lists, sets CurrentExt,
// then appends one row per parameter. Returns false, with rows untouched,
// when the file does not exist.
// An Index outside its row's choices throws KelvaneError
// ("List index out of bounds (N)"); the rows appended up to then, that row
// included with an empty value, stay in rows, so a caller can show them.
bool LoadProfileRows(const QString &path, ProfileRows &rows);

// Writes the editors' shown values back into the profile: Index of pick
// lists, Caption and Value of editable text. Read-only parameters are never
// written. Does nothing when the file does not exist. Throws KelvaneError
// when the file cannot be read or written.
void SaveProfile(const QString &path, const EditorLookup &shownValue);

// Copies source over target, then SaveProfile(target). Does nothing when the
// source does not exist; throws KelvaneError when the copy cannot be written.
void SaveProfileAs(const QString &source, const QString &target, const EditorLookup &shownValue);
