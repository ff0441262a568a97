#pragma once

#include <QString>

#include <cstdio>

// Writes text to a standard stream as UTF-8 and flushes it, so that a pipe
// reading kelvane-cli sees each event as it happens.
void writeConsole(std::FILE *stream, const QString &text);
