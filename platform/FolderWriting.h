#pragma once

#include "platform/Result.h"

#include <QString>

// Whether files can be made in the existing folder dir, found out by making
// and removing a hidden folder in it, so that a read-only file system, a
// full disk or missing rights are all caught as the batch would meet them.
// Fails with the system's reason ("Read-only file system").
Result<void> checkFolderWritable(const QString &dir);
