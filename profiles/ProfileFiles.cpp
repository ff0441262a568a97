#include "profiles/ProfileFiles.h"

#include "platform/PathText.h"

#include <QDir>

#include <algorithm>

namespace {

const QString ProfileExtension = QStringLiteral(".kvp");

} // namespace

QString profilePath(const QString &appDir, const QString &name)
{
    return ensureTrailingSeparator(appDir) + QStringLiteral("Profiles/") + name + ProfileExtension;
}

QStringList listProfileNames(const QString &appDir)
{
    const QString dir = ensureTrailingSeparator(appDir) + QStringLiteral("Profiles/");
    const QStringList entries =
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    QStringList files;
    for (const QString &name : entries) {
        if (asciiLower(fileExtPart(name)) == ProfileExtension)
            files.append(name);
    }
    // The file system's own order is arbitrary here and changes as files come
    // and go; the preferences store the chosen profile by its position.
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList names;
    for (const QString &file : files)
        names.append(removeFileExt(file));
    return names;
}
