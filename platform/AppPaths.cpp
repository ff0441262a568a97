#include "platform/AppPaths.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString appDirectory()
{
    return ensureTrailingSeparator(QCoreApplication::applicationDirPath());
}

QString encoderPathFor(const QString &appDir)
{
    const QFileInfo bundled(appDir + QStringLiteral("wmaspi.dll"));
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.absoluteFilePath();
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    return onPath.isEmpty() ? QStringLiteral("ffmpeg") : onPath;
}
