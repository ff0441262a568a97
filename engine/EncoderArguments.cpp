#include "engine/EncoderArguments.h"

namespace {

// A relative name such as "-clip.avi" would read as a switch and "-" as the
// standard input; "./" in front names the same file without that risk.
QString pathArgument(const QString &path)
{
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringList splitArgumentString(const QString &argumentString)
{
    QStringList pieces;
    QString piece;
    bool inPiece = false;  // true once a piece has begun, even an empty quoted one
    bool inQuotes = false;
    for (const QChar c : argumentString) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            inPiece = true;
        } else if (isBlank(c) && !inQuotes) {
            if (inPiece)
                pieces.append(piece);
            piece.clear();
            inPiece = false;
        } else {
            piece.append(c);
            inPiece = true;
        }
    }
    if (inPiece)
        pieces.append(piece);
    return pieces;
}

QStringList probeArguments(const QString &input)
{
    return {QStringLiteral("-i"), pathArgument(input)};
}

QStringList convertArguments(const QString &input, const QString &seekText,
                             const QString &argumentString, const QString &output)
{
    return convertArgumentList(input, seekText, splitArgumentString(argumentString), output);
}

QStringList convertArgumentList(const QString &input, const QString &seekText, const QStringList &middle,
                                const QString &output)
{
    QStringList args{QStringLiteral("-y")};
    if (!seekText.isEmpty())
        args << QStringLiteral("-ss") << seekText;
    args << QStringLiteral("-i") << pathArgument(input);
    args << middle;
    args << pathArgument(output);
    return args;
}
