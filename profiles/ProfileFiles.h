#pragma once

#include <QString>
#include <QStringList>

struct AppLayout;

// Where the profiles live: one ".kvp" file each in appDir's "Profiles"
// folder, named for the profile.

// appDir + "Profiles/" + name + ".kvp".
QString profilePath(const QString &appDir, const QString &name);

// The names of the profiles in appDir's "Profiles" folder: every file there
// (hidden ones included, no subfolders) whose extension is ".kvp" in any
// ASCII case, without that extension. Sorted by name, ignoring case, so the
// list (and an index stored into it) is the same from one run to the next.
QStringList listProfileNames(const QString &appDir);

// The profiles of a layout: the user's and the shipped ones, a name once.
// A user's profile with the name of a shipped one stands in its place.
QStringList listProfileNames(const AppLayout &layout);
// The file a profile is read from: the user's copy when there is one,
// otherwise the shipped file.
QString profileReadPath(const AppLayout &layout, const QString &name);
// The file changes to a profile go into: always in the user's folder, so a
// shipped profile the user changes becomes a copy of their own.
QString profileWritePath(const AppLayout &layout, const QString &name);
