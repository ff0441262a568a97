/*
 * Writes by byte count rather than as a C string, then flushes.
 */
#include "cli/ConsoleText.h"

void writeConsole(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
