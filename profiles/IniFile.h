#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The program's INI-style file store (profiles and preferences).
//
// The file is read once, in one pass, into its sections and an index of
// their keys; reads are lookups in that index and writes change lines in
// place, so a store costs time in proportion to the file's size whatever
// the number of reads. Create one for a path, read or write a few keys, then
// call save().
//
// Lookup rules:
// - A line that starts with "[" is a header. It names a section up to its
//   first "]" ("[Main] note" is Main) and up to its last "]" ("[a]b]" is
//   a]b); one without "]" names none. A section's body is the lines after
//   its header, up to the next header.
// - When several headers name a section, the first one is the section.
// - A key matches a body line when the text before that line's first "="
//   equals the key. Nothing is trimmed: 'Sort = 1' is not the key "Sort".
//   The first matching line wins.
// - Section and key compare with the ASCII letters A to Z folded; no other
//   case folding, no comment syntax, unknown lines are carried through.
// Text is UTF-8 (a file that is not valid UTF-8 is read as Latin-1 so that no
// byte is lost); lines are written with CR LF. Byte-order marks at the start
// of the file are kept as they are and are not part of the first line.
class IniFile final
{
public:
    // Reads the file when it exists. A missing file (or a directory at the
    // path) gives an empty store. A file that exists but cannot be read, and
    // anything at the path that is not a regular file (a pipe, a device),
    // fails with a message naming the file and the reason.
    static Result<IniFile> read(const QString &path);

    // The value after the key's "=", or def when the section or key is absent.
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // A decimal integer with an optional sign and nothing else (no blanks,
    // within 32 bits); anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    // A number is true when not zero; otherwise "true"/"false" in any case;
    // anything else (the empty text included) gives def.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // A decimal number with "." as the separator, whatever the locale.
    double readFloat(const QString &section, const QString &key, double def) const;

    // The keys a read of the section finds, as the file spells them, in the
    // order a save writes them; empty when the section is absent.
    QStringList sectionKeys(const QString &section) const;

    // Replaces the key's line, or inserts key=value directly under the
    // section's header, or appends the section with the key at the end.
    // Text a line cannot hold so that it reads back the same is refused with
    // a message naming the file, and nothing changes: a line break or a
    // null character anywhere, a broken UTF-16 sequence, "=" in the key or a
    // key beginning with "[".
    Result<void> writeString(const QString &section, const QString &key, const QString &value);
    Result<void> writeInteger(const QString &section, const QString &key, int value);
    // Writes "1" or "0".
    Result<void> writeBool(const QString &section, const QString &key, bool value);

    // Writes the lines back when a write changed them, atomically (the old
    // file stays whole if anything fails), and otherwise leaves the file
    // alone. A failed write gives a message naming the file and the
    // reason. Either way the changes count as saved: a second call writes
    // only what was changed after the first.
    Result<void> save();

    QString fileName() const { return m_fileName; }
    // False when the file held a null character, which no text file does:
    // it is damaged or not one of ours, and a save would keep little of it.
    bool isText() const { return m_text; }
    // Every line as a save writes it.
    QStringList lines() const;

private:
    explicit IniFile(const QString &path) : m_fileName(path) {}

    // A header line and the lines up to the next one. Keys written new to
    // the section go to added and are saved above body, the latest first.
    struct Block
    {
        QString header;  // null for the lines before the first header
        QStringList added;
        QStringList body;
    };
    // A block's index and a folded key.
    using BlockKey = std::pair<qsizetype, QString>;

    void appendLine(const QString &line);
    void indexHeader(qsizetype block);
    qsizetype findBlock(const QString &section) const;
    // The key's first line in the block: an index into body, ~index into
    // added, or nothing.
    std::optional<qsizetype> findKey(qsizetype block, const QString &key) const;
    const QString *findLine(const QString &section, const QString &key) const;
    Result<void> checkHoldable(const QString &section, const QString &key, const QString &value) const;

    QString m_fileName;
    QByteArray m_marks;  // byte-order marks the file starts with
    QList<Block> m_blocks;
    // Folded section name -> the block of its first header.
    QHash<QString, qsizetype> m_sections;
    // One index for every block's keys: a hash per section would cost more
    // than the few lines most sections hold.
    QHash<BlockKey, qsizetype> m_keys;
    bool m_changed = false;
    bool m_text = true;
};
