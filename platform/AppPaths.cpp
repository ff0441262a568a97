#include "platform/AppPaths.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString AppDir()
{
    return EnsureTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString EncoderPathFor(const QString &appDir)
{
    const QFileInfo bundled(appDir + QStringLiteral("wmaspi.dll"));
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.absoluteFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return onPath.isEmpty() ? QStringLiteral("ffmpeg") : onPath;
}
