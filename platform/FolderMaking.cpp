#include "platform/FolderMaking.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

QString makeFolderWithParents(const QString &path)
{
    // QDir::mkpath only says that it failed; the user is better served by
    // the reason.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (!QFileInfo(path).isDir())
        return QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message());
    return QString();
}
