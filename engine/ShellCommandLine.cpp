#include "engine/ShellCommandLine.h"

namespace {

bool needsNoQuotes(QChar c)
{
    // Plain ASCII only: a shell in another locale might split or glob other
    // characters, and quoting them costs nothing.
    if (c.unicode() >= 0x80)
        return false;
    const char ascii = char(c.unicode());
    return (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9')
           || QByteArrayView("_@%+=:,./-").contains(ascii);
}

} // namespace

QString shellQuoted(const QString &argument)
{
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), needsNoQuotes))
        return argument;
    QString quoted = argument;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString shellCommandLine(const QString &program, const QStringList &arguments)
{
    QStringList words{shellQuoted(program)};
    for (const QString &argument : arguments)
        words << shellQuoted(argument);
    return words.join(QLatin1Char(' '));
}
