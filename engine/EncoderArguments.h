#pragma once

#include <QString>
#include <QStringList>

// The encoder's argument lists. Every path is exactly one argument whatever
// it holds (blanks, quotes, a leading "-", non-ASCII letters).

// {"-i", input}
QStringList probeArguments(const QString &input);
// {"-y", ["-ss", seekText,] "-i", input, middle..., output}; an empty
// seekText means no input seeking.
// A path beginning with "-" is passed as "./" + path, the same file, so that
// the encoder cannot take it for a switch (or "-" for its standard input).
QStringList convertArgumentList(const QString &input, const QString &seekText, const QStringList &middle,
                                const QString &output);
