#pragma once

#include <QString>
#include <QStringList>

// The encoder's argument lists. Every path is exactly one argument whatever
// it holds (blanks, quotes, a leading "-", non-ASCII letters); only the
// profile's argument string is split.

// Splits at blanks (spaces and tabs). Double quotes group and are removed;
// a quote may open or close in the middle of a piece (a"b c" is one piece
// ab c). Empty pieces between blanks are dropped, but a quoted empty text ""
// is kept as one empty argument because someone wrote it on purpose.
QStringList splitArgumentString(const QString &argumentString);

// {"-i", input}
QStringList probeArguments(const QString &input);
// {"-y", ["-ss", seekText,] "-i", input, splitArgumentString(argumentString)..., output};
// an empty seekText means no input seeking.
// A path beginning with "-" is passed as "./" + path, the same file, so that
// the encoder cannot take it for a switch (or "-" for its standard input).
QStringList convertArguments(const QString &input, const QString &seekText,
                             const QString &argumentString, const QString &output);
// The same with the arguments between input and output already split.
QStringList convertArgumentList(const QString &input, const QString &seekText, const QStringList &middle,
                                const QString &output);
