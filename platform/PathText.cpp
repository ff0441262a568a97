/*
 * String helpers that treat "/" as the only separator and the last "." as where an extension
 * starts, without looking at the file system.
 */
#include "platform/PathText.h"

QString ensureTrailingSeparator(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

QString fileNamePart(const QString &path)
{
    // With no "/", lastIndexOf gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString fileExtPart(const QString &path)
{
    const QString name = fileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot is looked for in the last component only, so "/a.b/c" has no extension, and
    // "x.tar.gz" gives ".gz".
    return dot < 0 ? QString() : name.mid(dot);
}

QString removeFileExt(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "x.tar.gz" gives "x.tar".
    return dot < 0 ? name : name.left(dot);
}

QString asciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // Only A to Z change; "Ä" and other letters stay as they are.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return out;
}
