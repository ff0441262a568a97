#include "engine/EncoderArguments.h"

namespace {

// A relative name such as "-clip.avi" would read as a switch and "-" as the
// standard input; "./" in front names the same file without that risk.
QString pathArgument(const QString &path)
{
    return path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
}

} // namespace

QStringList probeArguments(const QString &input)
{
    return {QStringLiteral("-i"), pathArgument(input)};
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
