#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

Result<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    // Checked on the open file rather than on the name, so that nothing put
    // in its place meanwhile is read. O_NONBLOCK keeps the open of a pipe
    // from waiting for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            return Failure{QCoreApplication::translate("RegularFile", "it is a symbolic link")};
        return Failure{systemReason(error)};
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return Failure{systemReason(error)};
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        return Failure{QCoreApplication::translate("RegularFile", "it is a folder")};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Failure{QCoreApplication::translate("RegularFile", "it is not a regular file")};
    }
    if (status.st_size > maxBytes) {
        ::close(fd);
        return Failure{QCoreApplication::translate("RegularFile", "it is %1 bytes long, more than the %2 bytes it may take").arg(status.st_size).arg(maxBytes)};
    }
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return Failure{systemReason(error)};
        }
        if (n == 0)
            break;
        // A file still growing is held to the limit too.
        if (bytes.size() + n > maxBytes) {
            ::close(fd);
            return Failure{QCoreApplication::translate("RegularFile", "it is more than %1 bytes long").arg(maxBytes)};
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}
