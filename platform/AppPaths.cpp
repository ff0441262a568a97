/*
 * Finds the executable's folder and the two outside programs it runs, trying that folder first.
 * The encoder falls back to a PATH search and then to the bare name, so its path is never empty;
 * the probe helper has no such fallback and comes back empty when neither place holds it.
 */
#include "platform/AppPaths.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

QString appDirectory()
{
    return ensureTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString encoderPathFor(const QString &appDir)
{
    const QFileInfo bundled(appDir + QStringLiteral("wmaspi.dll"));
    // A file that is present but not executable is passed over for the one on PATH.
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.absoluteFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    // The bare name lets the later start fail with its own error.
    return onPath.isEmpty() ? QStringLiteral("ffmpeg") : onPath;
}

QString probeHelperPathFor(const QString &appDir)
{
    // The build folder's copy is tried before the installed one; the first executable file found
    // wins.
    const QStringList candidates{appDir + QStringLiteral("kelvane-probe"),
                                 appDir + QStringLiteral("../libexec/kelvane/kelvane-probe")};
    for (const QString &candidate : candidates) {
        const QFileInfo helper(candidate);
        if (helper.isFile() && helper.isExecutable())
            return QDir::cleanPath(helper.absoluteFilePath());
    }
    return {};
}
