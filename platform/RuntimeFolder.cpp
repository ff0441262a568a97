#include "platform/RuntimeFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes path with mode 0700 when it is missing (the parent must exist),
// then takes it only if it is private: another user may have made it first.
bool privateFolderAt(const QString &path, bool make)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    if (make && ::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

} // namespace

bool isPrivateFolder(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

QString userRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (privateFolderAt(runtime, false))
        return QDir::cleanPath(runtime);
    // No session folder (a root shell, a container, ssh without logind).
    const QString inTemp = QDir::tempPath() + QStringLiteral("/kelvane-") + QString::number(::getuid());
    if (privateFolderAt(inTemp, true))
        return inTemp;
    // Someone else holds that name in the shared folder; the user's home
    // cannot be squatted.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache + QStringLiteral("/kelvane")))
        return {};
    const QString inCache = cache + QStringLiteral("/kelvane/run");
    if (privateFolderAt(inCache, true))
        return inCache;
    return {};
}
