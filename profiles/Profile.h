#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IniFile;

// A conversion profile (".kvp" file): an INI file with a [Main] section
// (Type, Para, and the parameter names under "0".."Para-1") and one section
// per parameter (Sort, ReadOnly, cmd, List, Caption, Value, Index).

// The editor a parameter's row is shown in: its Sort minus one.
enum ProfileEditorIndex { VideoEditor = 0, AudioEditor = 1, AdvancedEditor = 2 };

// A comma-terminated list: every item is followed by ",". Text after the
// last "," is dropped ("A,B" gives only "A"); items are not trimmed and may
// be empty.
QStringList splitCommaList(const QString &text);

// One choice of a pick list.
struct ProfileChoice
{
    QString caption;
    // The item of Value at the caption's position; none when Value's list is
    // shorter, and then the caption itself goes to the encoder.
    std::optional<QString> value;
};

// One parameter as the profile lists it.
struct ProfileParameter
{
    // As [Main] spells it; its section is found with ASCII case ignored.
    QString name;
    // "cmd": the encoder switch; empty when the parameter passes nothing.
    QString switchText;
    // "Sort" as stored (-1 when absent), and the editor it chooses: 1, 2 and
    // 3 the video, audio and advanced editor; any other Sort the editor of
    // the parameter before, and the video editor for the first one.
    int sort = -1;
    int editor = VideoEditor;
    // "ReadOnly": the user may not change it, and it is never saved.
    bool readOnly = false;
    // "List": one of choices (Caption and Value split) rather than a text.
    bool pickList = true;
    QList<ProfileChoice> choices;
    // "Value" of a text parameter: what a read-only one passes.
    QString fixedValue;
    // The current choice's caption or the text: after a load, what the
    // file stores (Caption at Index, or Caption); after setTexts(), what
    // the editors show.
    QString text;
    // The name was listed before (ASCII case ignored). It has a row of its
    // own, but only its first listing is saved and passed to the encoder.
    bool repeated = false;

    // The choice a load found at Index (-1 when none). Two choices may share
    // a caption; the text alone would always name the first of them.
    qsizetype loadedChoice = -1;

    // The position of the first choice whose caption equals caption with
    // ASCII case ignored; -1 when there is none.
    qsizetype choiceIndex(const QString &caption) const;
    // The choice text stands for: the loaded one while text is still its
    // caption, otherwise choiceIndex(text).
    qsizetype currentChoice() const;
};

class Profile final
{
public:
    // An empty profile: no parameters, no output extension.
    Profile() = default;
    // The profile a store holds, parsed in one walk over [Main]'s names.
    explicit Profile(const IniFile &ini);

    // The profile file at path; nothing when there is no file there. A file
    // that cannot be read, or that holds binary data, fails with the reason.
    // Loading never writes the file.
    static Result<std::optional<Profile>> load(const QString &path);

    // The file it was loaded from; empty for a profile made from a store.
    QString path() const { return m_path; }
    // "." + Type ("mp4" when absent): the extension of the output files.
    QString outputExtension() const { return m_outputExtension; }
    // Every name [Main] lists, in stored order: "Para" of them, but never
    // past the last of the keys "0", "1", ... that [Main] holds (a count
    // beyond them would describe nothing and take as long as it says, up to
    // two billion). Missing names below that last one read as "", a run of
    // them as one such name (the others would only repeat it).
    const QList<ProfileParameter> &parameters() const { return m_parameters; }

    // Why the profile cannot be shown whole: "List index out of bounds (N)",
    // the parameter and the file, for the first pick list whose Index is none
    // of its choices (its text is then empty). Empty when it can.
    QString fault() const { return m_fault; }
    // How many parameters, from the first, the editors show: all of them,
    // or up to and including the faulty one.
    qsizetype shownCount() const { return m_shownCount; }

    // The text shown for a parameter: its editor and name.
    using TextSource = std::function<QString(int editor, const QString &name)>;
    // Every parameter takes the text shownText gives, asked once per name:
    // a repeated parameter takes its first listing's text.
    void setTexts(const TextSource &shownText);

    // Writes the texts into the profile file at path: Index of a pick list
    // whose text is one of its choices; another text (a custom size, say)
    // joins the list's Caption and Value, before a "Custom Size" choice when
    // there is one, and Index names it, so the next load shows it again (a
    // text with a comma or a line break, which a list cannot hold, keeps the
    // stored Index); Caption and Value of editable text. Read-only and repeated parameters
    // are never written. Every other line stays byte for byte, and a file in
    // which nothing changed is not written. Does nothing when there is no
    // file at path; fails with the reason when it cannot be read or
    // written, or holds binary data (it is then left as it is).
    Result<void> save(const QString &path) const;
    // "Save as": copies the file the profile was loaded from over target,
    // then save(target). Does nothing when that file is gone; fails with the
    // reason when the copy cannot be made.
    Result<void> saveAs(const QString &target) const;

private:
    QString m_path;
    QString m_outputExtension;
    QList<ProfileParameter> m_parameters;
    QString m_fault;
    qsizetype m_shownCount = 0;
};
