#pragma once

#include <QString>
#include <QStringList>

// One argument written for a POSIX shell: as it is when it holds only
// characters no shell treats specially, otherwise in single quotes (a quote
// inside becomes '\''); one holding a line break or another control
// character goes in $'...' with C escapes, so that the command stays on one
// line (bash, zsh, ksh and POSIX.1-2024 shells read it). The shell hands
// the program exactly the original argument, whatever blanks, quotes,
// newlines or letters it holds.
QString shellQuoted(const QString &argument);

// The program and its arguments as one line that can be pasted into a
// terminal to run the same command.
QString shellCommandLine(const QString &program, const QStringList &arguments);
