#pragma once

#include <QString>
#include <QStringList>

// One argument written for a POSIX shell: as it is when it holds only
// characters no shell treats specially, otherwise in single quotes (a quote
// inside becomes '\''). The shell hands the program exactly the original
// argument, whatever blanks, quotes, newlines or letters it holds.
QString shellQuoted(const QString &argument);

// The program and its arguments as one line that can be pasted into a
// terminal to run the same command.
QString shellCommandLine(const QString &program, const QStringList &arguments);
