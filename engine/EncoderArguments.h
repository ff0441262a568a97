#pragma once

#include <QString>
#include <QStringList>

// The encoder's command line, in two forms: a text for display, as a user
// would type it, and the argument list the process is really started with.
// In the list every path is exactly one argument whatever it holds (blanks,
// quotes, a leading "-", non-ASCII letters); only the profile's argument
// string is split.

// " -i \"input\""
QString ProbeArgumentText(const QString &input);
// " -y -i \"input\"" + argumentString + " \"output\""
QString ConvertArgumentText(const QString &input, const QString &argumentString, const QString &output);

// Splits at blanks (spaces and tabs). Double quotes group and are removed;
// a quote may open or close in the middle of a piece (a"b c" is one piece
// ab c). Empty pieces between blanks are dropped, but a quoted empty text ""
// is kept as one empty argument because someone wrote it on purpose.
QStringList SplitArgumentString(const QString &argumentString);

// {"-i", input}
QStringList ProbeArguments(const QString &input);
// {"-y", ["-ss", seekText,] "-i", input, SplitArgumentString(argumentString)..., output};
// an empty seekText means no input seeking.
// A path beginning with "-" is passed as "./" + path, the same file, so that
// the encoder cannot take it for a switch (or "-" for its standard input).
QStringList ConvertArguments(const QString &input, const QString &seekText,
                             const QString &argumentString, const QString &output);
