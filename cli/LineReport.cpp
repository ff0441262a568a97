/*
 * Writes plain lines: one when a task starts and one when it ends, each with its place in the
 * batch, then one summary line. Task lines and the summary go to m_stream, while notes go to
 * stderr. finishedLine and summaryLine are static, so the terminal report can print the same text.
 */
#include "cli/LineReport.h"

#include "cli/ConsoleText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString position(const CliTaskEvent &task)
{
    // Task 2 of 5 gives "[2/5] ", with the trailing space the callers rely on before the name.
    return QStringLiteral("[%1/%2] ").arg(task.number).arg(task.count);
}

} // namespace

void LineReport::taskStarted(const CliTaskEvent &task)
{
    writeConsole(m_stream, position(task) + QCoreApplication::translate("LineReport", "Converting %1").arg(task.input) +
                               QLatin1Char('\n'));
}

void LineReport::taskFinished(const CliTaskEvent &task)
{
    writeConsole(m_stream, finishedLine(task) + QLatin1Char('\n'));
}

void LineReport::noted(const QString &text)
{
    // Always stderr, whatever stream was given, so a pipe reading stdout gets only task lines and
    // the summary.
    writeConsole(stderr, text + QLatin1Char('\n'));
}

void LineReport::finished(const CliSummary &summary)
{
    writeConsole(m_stream, summaryLine(summary) + QLatin1Char('\n'));
}

QString LineReport::finishedLine(const CliTaskEvent &task)
{
    QString line = position(task) + task.input + QStringLiteral(": ") + task.statusText;
    if (!task.detail.isEmpty())
        line += QStringLiteral(" (") + QString(task.detail).replace(QLatin1Char('\n'), QStringLiteral(" / ")) +
                QLatin1Char(')');
    return line;
}

QString LineReport::summaryLine(const CliSummary &summary)
{
    // The completed count is always shown, even at 0; the others appear only when above 0, so
    // completed 3 and failed 1 gives "3 complete, 1 failed.".
    QStringList parts{QCoreApplication::translate("LineReport", "%1 complete").arg(summary.completed)};
    if (summary.warned > 0)
        parts << QCoreApplication::translate("LineReport", "%1 with warnings").arg(summary.warned);
    if (summary.failed > 0)
        parts << QCoreApplication::translate("LineReport", "%1 failed").arg(summary.failed);
    if (summary.stopped > 0)
        parts << QCoreApplication::translate("LineReport", "%1 stopped").arg(summary.stopped);
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}
