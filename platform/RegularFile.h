#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// The bytes of the regular file at path, at most maxBytes of them. Anything
// else at the path is refused with the reason, without waiting and without
// reading on: a symbolic link (a link to /dev/zero would never end), a named
// pipe (opening it would wait for a writer for ever), a device, a folder, or
// a file longer than maxBytes.
Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);
