#pragma once

#include <QString>

// Path texts as the program builds them: "/" separators, directories ending in "/".

// The text with "/" appended unless it already ends with one; an empty text
// stays empty (it names no directory).
QString ensureTrailingSeparator(const QString &dir);
// The last path component (after the last "/").
QString fileNamePart(const QString &path);
// The extension of the last path component, from its last "." on, dot
// included; empty when that component has no ".".
QString fileExtPart(const QString &path);
// A file name without its extension: the text before its last "."; a name
// without "." is returned whole.
QString removeFileExt(const QString &name);
// Lower-cases the ASCII letters A to Z only.
QString asciiLower(const QString &text);
// '0' to '9' only: QChar::isDigit() also takes digits of other scripts,
// which no number the program reads may hold.
inline bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
