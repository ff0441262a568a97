#pragma once

#include <QString>
#include <QStringList>

// Where the profiles live: one ".kvp" file each in appDir's "Profiles"
// folder, named for the profile.

// appDir + "Profiles/" + name + ".kvp".
QString profilePath(const QString &appDir, const QString &name);

// The names of the profiles in appDir's "Profiles" folder: every file there
// (hidden ones included, no subfolders) whose extension is ".kvp" in any
// ASCII case, without that extension. Sorted by name, ignoring case, so the
// list (and an index stored into it) is the same from one run to the next.
QStringList listProfileNames(const QString &appDir);
