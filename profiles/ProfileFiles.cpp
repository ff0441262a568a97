#include "profiles/ProfileFiles.h"

#include "platform/AppLayout.h"
#include "platform/PathText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString ProfileExtension = QStringLiteral(".kvp");

bool fileNameLess(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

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
    std::sort(files.begin(), files.end(), fileNameLess);
    QStringList names;
    for (const QString &file : files)
        names.append(removeFileExt(file));
    return names;
}

QStringList listProfileNames(const AppLayout &layout)
{
    if (layout.userDataDir == layout.shippedDataDir)
        return listProfileNames(layout.userDataDir);
    QStringList names = listProfileNames(layout.userDataDir);
    for (const QString &name : listProfileNames(layout.shippedDataDir)) {
        if (!names.contains(name))
            names.append(name);
    }
    // In the order one folder's list has, so that the stored position means
    // the same profile from one run to the next.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return fileNameLess(a + ProfileExtension, b + ProfileExtension);
    });
    return names;
}

QString profileReadPath(const AppLayout &layout, const QString &name)
{
    const QString own = profilePath(layout.userDataDir, name);
    if (QFileInfo::exists(own))
        return own;
    return profilePath(layout.shippedDataDir, name);
}

QString profileWritePath(const AppLayout &layout, const QString &name)
{
    return profilePath(layout.userDataDir, name);
}
