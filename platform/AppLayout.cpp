/*
 * Builds the two folder layouts: portable puts everything in one folder, while installedAt spreads
 * shipped data, the user's files, the kept list and the logs over the install prefix and the
 * user's standard folders. detect chooses between them from what already exists around the program
 * folder, and forRunningProgram feeds it the running executable's folder. prepareUserData then
 * sets up the user's folders and preferences, for an installed layout only.
 */
#include "platform/AppLayout.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// cleanPath resolves ".." and doubled slashes before the "/" is added:
// "/usr/bin//../share/kelvane" becomes "/usr/share/kelvane/".
QString folderText(const QString &path)
{
    return ensureTrailingSeparator(QDir::cleanPath(path));
}

} // namespace

AppLayout AppLayout::portable(const QString &dir)
{
    AppLayout layout;
    // Unlike installedAt, dir is not cleaned here, only given its trailing "/".
    const QString folder = ensureTrailingSeparator(dir);
    layout.programDir = folder;
    layout.shippedDataDir = folder;
    layout.userDataDir = folder;
    layout.helperDir = folder;
    // Not the program's folder either: a copy unpacked somewhere is no
    // place for the user's videos.
    layout.defaultOutputDir = userVideosFolder();
    layout.queueFile = folder + QStringLiteral("queue.json");
    layout.logDir = folder + QStringLiteral("logs/");
    return layout;
}

AppLayout AppLayout::installedAt(const QString &programDir, const QString &dataDir, const QString &userDir)
{
    AppLayout layout;
    layout.installed = true;
    layout.programDir = folderText(programDir);
    layout.shippedDataDir = folderText(dataDir);
    layout.userDataDir = folderText(userDir);
    // programDir already ends in "/" when it comes from detect; the doubled slash and ".." are
    // cleaned away, so "/usr/bin/" gives "/usr/libexec/kelvane/".
    layout.helperDir = folderText(programDir + QStringLiteral("/../libexec/kelvane"));
    layout.defaultOutputDir = userVideosFolder();
    // A file path, so it is not passed through folderText and gets no trailing separator.
    layout.queueFile = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       + QStringLiteral("/kelvane/queue.json");
    layout.logDir = folderText(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                               + QStringLiteral("/kelvane/logs"));
    return layout;
}

AppLayout AppLayout::detect(const QString &programDir, const QString &userConfigDir)
{
    const QString dir = ensureTrailingSeparator(programDir);
    // Data beside the program wins even when a share folder also exists, so a build folder with
    // Profiles stays portable.
    const bool dataBeside = QFileInfo(dir + QStringLiteral("Profiles")).isDir()
                            || QFileInfo::exists(dir + QStringLiteral("Preferences.ini"));
    const QString shared = dir + QStringLiteral("../share/kelvane");
    // A lone executable with no share folder beside it keeps its files in its own folder.
    if (dataBeside || !QFileInfo(shared).isDir())
        return portable(dir);
    // "/home/u/.config" gives "/home/u/.config/kelvane", which installedAt turns into
    // "/home/u/.config/kelvane/".
    return installedAt(dir, shared, ensureTrailingSeparator(userConfigDir) + QStringLiteral("kelvane"));
}

QString AppLayout::userVideosFolder()
{
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // An empty standard location falls back to home + "/Videos".
    return folderText(videos.isEmpty() ? QDir::homePath() + QStringLiteral("/Videos") : videos);
}

AppLayout AppLayout::forRunningProgram()
{
    return detect(QCoreApplication::applicationDirPath(),
                  QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QStringList AppLayout::profileDirs() const
{
    // In a portable layout both names are the same folder, so it is listed once and its profiles
    // are not read twice.
    if (userProfileDir() == shippedProfileDir())
        return {userProfileDir()};
    return {userProfileDir(), shippedProfileDir()};
}

bool AppLayout::prepareUserData() const
{
    // A portable layout touches no disk here and always reports success.
    if (!installed)
        return true;
    // mkpath also makes userDataDir, the parent of Profiles/, so the preferences copy below has a
    // folder to land in.
    if (!QDir().mkpath(userProfileDir()))
        return false;
    // An existing Preferences.ini is left as it is; the factory copy is made only the first time.
    if (QFileInfo::exists(preferencesFile()))
        return true;
    if (!QFile::copy(factoryPreferencesFile(), preferencesFile()))
        return false;
    // The shipped copy is read-only under a system prefix; the user's must not be.
    return QFile::setPermissions(preferencesFile(),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther);
}
