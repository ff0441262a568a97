#include "engine/EncoderArguments.h"

namespace {

QString Quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// A relative name such as "-clip.avi" would read as a switch and "-" as the
// standard input; "./" in front names the same file without that risk.
QString PathArgument(const QString &path)
{
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QString ProbeArgumentText(const QString &input)
{
    return QStringLiteral(" -i ") + Quoted(input);
}

QString ConvertArgumentText(const QString &input, const QString &argumentString, const QString &output)
{
    return QStringLiteral(" -y -i ") + Quoted(input) + argumentString + QLatin1Char(' ') + Quoted(output);
}

QStringList SplitArgumentString(const QString &argumentString)
{
    QStringList pieces;
    QString piece;
    bool inPiece = false;  // true once a piece has begun, even an empty quoted one
    bool inQuotes = false;
    for (const QChar c : argumentString) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            inPiece = true;
        } else if (IsBlank(c) && !inQuotes) {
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

QStringList ProbeArguments(const QString &input)
{
    return {QStringLiteral("-i"), PathArgument(input)};
}

QStringList ConvertArguments(const QString &input, const QString &seekText,
                             const QString &argumentString, const QString &output)
{
    QStringList args{QStringLiteral("-y")};
    if (!seekText.isEmpty())
        args << QStringLiteral("-ss") << seekText;
    args << QStringLiteral("-i") << PathArgument(input);
    args << SplitArgumentString(argumentString);
    args << PathArgument(output);
    return args;
}
