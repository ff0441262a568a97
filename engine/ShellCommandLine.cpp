/*
 * Builds one shell command line from a program and its arguments, quoting each word on its own. A
 * word made only of the plain ASCII characters accepted below stays bare; one holding a control
 * character becomes $'...' with C escapes; any other becomes single-quoted.
 */
#include "engine/ShellCommandLine.h"

namespace {

bool needsNoQuotes(QChar c)
{
    // Plain ASCII only: a shell in another locale might split or glob other
    // characters, and quoting them costs nothing.
    if (c.unicode() >= 0x80)
        return false;
    // The cast keeps the value exactly, since c is below 0x80 here.
    const char ascii = char(c.unicode());
    return (ascii >= 'a' && ascii <= 'z') || (ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9')
           || QByteArrayView("_@%+=:,./-").contains(ascii);
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// $'...' with C escapes: the line stays one line whatever breaks the
// argument holds.
QString dollarQuoted(const QString &argument)
{
    QString quoted = QStringLiteral("$'");
    for (QChar c : argument) {
        switch (c.unicode()) {
        case '\n': quoted += QStringLiteral("\\n"); break;
        case '\r': quoted += QStringLiteral("\\r"); break;
        case '\t': quoted += QStringLiteral("\\t"); break;
        case '\\': quoted += QStringLiteral("\\\\"); break;
        case '\'': quoted += QStringLiteral("\\'"); break;
        default:
            // Other control characters become two hex digits, so 0x7f is written as \x7f.
            if (isControl(c))
                quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('\'');
}

} // namespace

QString shellQuoted(const QString &argument)
{
    // An empty argument fails this test and has no control character, so it comes out as ''.
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), needsNoQuotes))
        return argument;
    if (std::any_of(argument.begin(), argument.end(), isControl))
        return dollarQuoted(argument);
    QString quoted = argument;
    // Nothing escapes inside single quotes, so each quote closes them, adds an escaped quote and
    // reopens them: it's becomes 'it'\''s'.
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
