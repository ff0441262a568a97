#pragma once

#include <QString>

// A folder for this user's sockets and lock files that no other user can
// write to, read or plant anything in: XDG_RUNTIME_DIR when it is set and
// is such a folder, otherwise kelvane-<uid> in the temporary folder, then
// kelvane/run in the user's cache folder; the last two are made with mode
// 0700 when missing. A candidate that is a link, is not owned by this user
// or is open to others is passed over, never changed. Empty when none is
// usable. Asked afresh each time: two starts find the same folder.
QString userRuntimeFolder();

// Whether path is a folder (not a link to one) owned by this user that no
// one else may enter or change.
bool isPrivateFolder(const QString &path);
