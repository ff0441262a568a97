#pragma once

#include <QString>
#include <QStringList>

// The program's INI-style file store (profiles and preferences).
//
// The whole file is held as a list of lines; every read searches that list,
// every write changes it in place. Create one for a path, read or write a few
// keys, then call SaveAndFree().
//
// Lookup rules:
// - A section header is a line that starts with "[" + section + "]"; the
//   section's body is the lines after it, up to the next line starting with "[".
// - A key matches a body line when the text before that line's first "="
//   equals the key. Nothing is trimmed: 'Sort = 1' is not the key "Sort".
// - Section and key compare with the ASCII letters A to Z folded; no other
//   case folding, no comment syntax, unknown lines are carried through.
// Text is UTF-8 (a file that is not valid UTF-8 is read as Latin-1 so that no
// byte is lost); lines are written with CR LF.
class TNewInifile final
{
public:
    // Reads the file when it exists. A missing file (or a directory at the
    // path) gives an empty store. A file that exists but cannot be read
    // throws KelvaneError naming the file and the reason.
    explicit TNewInifile(const QString &path);

    // The value after the key's "=", or def when the section or key is absent.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // A decimal integer with an optional sign and nothing else (no blanks,
    // within 32 bits); anything else gives def.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // A number is true when not zero; otherwise "true"/"false" in any case;
    // anything else (the empty text included) gives def.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // A decimal number with "." as the separator, whatever the locale.
    double ReadFloat(const QString &section, const QString &key, double def) const;

    // Replaces the key's line, or inserts key=value directly under the
    // section's header, or appends the section with the key at the end.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    // Writes "1" or "0".
    void WriteBool(const QString &section, const QString &key, bool value);

    // Writes the lines back when a write changed them, atomically (the old
    // file stays whole if anything fails), and otherwise leaves the file
    // alone. A failed write throws KelvaneError naming the file and the
    // reason. Either way the store is done with: a second call does nothing.
    void SaveAndFree();

    QString FileName() const { return m_fileName; }
    QStringList Lines() const { return m_lines; }

private:
    qsizetype SectionLine(const QString &section) const;
    // Index into Lines of the key's line within the section, or -1.
    qsizetype KeyLine(qsizetype headerLine, const QString &key) const;
    void SetLine(qsizetype index, const QString &text);

    QString m_fileName;
    QStringList m_lines;
    bool m_changed = false;
};
