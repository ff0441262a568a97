/*
 * Gives fuzz targets files in one temporary folder per process, created on first use and removed
 * at exit, and writes bytes into them. Either step failing aborts the run.
 */
#include "FuzzCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QString Fuzz::scratchFile(const char *name)
{
    // /dev/shm keeps the many small writes off the disk when it is there.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/kelvane-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/kelvane-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    return dir.filePath(QString::fromUtf8(name));
}

QString Fuzz::writeScratchFile(const char *name, const QByteArray &bytes)
{
    const QString path = scratchFile(name);
    QFile file(path);
    // Truncate, so each call replaces what an earlier input left in the same file.
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
               "the scratch file can be written");
    return path;
}
