#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// What a save does when a symbolic link stands at the file's place.
enum class LinkAtPath {
    // Writes the file the link names (a preferences file the user keeps
    // elsewhere and links to).
    Follow,
    // Refuses: a file of the program's own that nobody should link elsewhere.
    Refuse,
};

// Replaces the file at path with bytes as one step: the bytes go to a
// temporary file beside it, which is renamed over the file only once every
// byte is on disk. On any failure (a full disk, a size limit, no right to
// write) the old file stays byte for byte and the reason comes back, in the
// system's words ("No space left on device"). The folder must exist.
Result<void> saveFileAtomically(const QString &path, const QByteArray &bytes, LinkAtPath links = LinkAtPath::Follow);
