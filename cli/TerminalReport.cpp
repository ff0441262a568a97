/*
 * Keeps the list of running tasks together with the total percentage and the time texts. Every
 * event updates that state and then redraws a block of lines at the foot of the terminal. Each
 * redraw first erases the block drawn last time, moving back up by m_drawnLines. A finished line
 * or note is written between the erase and the redraw, so it stays above the new block.
 */
#include "cli/TerminalReport.h"

#include "cli/ConsoleText.h"

#include <QCoreApplication>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A line cut to the terminal's width, so that none wraps: a wrapped line
// would throw off the count of lines to go back over.
QString fitted(const QString &line, int width)
{
    // A width of 1 or less leaves the line alone. At width 80, a line of 80 or more characters
    // becomes its first 78 characters plus "…", which is 79 characters.
    if (width <= 1 || line.size() < width)
        return line;
    return line.left(width - 2) + QChar(0x2026);
}

} // namespace

TerminalReport::TerminalReport(std::FILE *stream) : LineReport(stream)
{
    m_sinceDrawn.start();
}

int TerminalReport::width() const
{
    winsize size{};
    // Asks the terminal behind the stream for its size, and uses 80 when the call fails or reports
    // 0 columns.
    if (ioctl(fileno(m_stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void TerminalReport::erase()
{
    if (m_drawnLines == 0)
        return;
    // To the first drawn line, then clear to the end of the screen.
    writeConsole(m_stream, QStringLiteral("\x1b[%1A\r\x1b[J").arg(m_drawnLines));
    m_drawnLines = 0;
}

void TerminalReport::redraw(bool force)
{
    // Only an unforced redraw within 200 ms of the last one is skipped, and only while something
    // is on screen; with nothing drawn it always draws.
    if (!force && m_drawnLines > 0 && m_sinceDrawn.elapsed() < 200)
        return;
    m_sinceDrawn.restart();
    const int columns = width();
    QString text;
    int lines = 0;
    for (const Running &task : std::as_const(m_running)) {
        // The percentage is right-aligned in three places: "  7%  [1/3] name".
        text += fitted(QStringLiteral("%1%  ").arg(task.percent, 3) + task.label, columns) + QLatin1Char('\n');
        ++lines;
    }
    // The total line is shown only while tasks run, so nothing is left drawn between tasks or
    // after the last one.
    if (!m_running.isEmpty()) {
        QString total = QCoreApplication::translate("TerminalReport", "Total %1%").arg(m_totalPercent, 3);
        if (!m_elapsed.isEmpty())
            total += QStringLiteral("   ") + QCoreApplication::translate("TerminalReport", "elapsed %1").arg(m_elapsed);
        if (!m_remaining.isEmpty())
            total += QStringLiteral("   ") + QCoreApplication::translate("TerminalReport", "remaining %1").arg(m_remaining);
        text += fitted(total, columns) + QLatin1Char('\n');
        ++lines;
    }
    // The text is built before the old block is erased, so clearing and writing follow each other
    // with no work in between.
    erase();
    writeConsole(m_stream, text);
    m_drawnLines = lines;
}

void TerminalReport::taskStarted(const CliTaskEvent &task)
{
    m_running.append({task.id, QStringLiteral("[%1/%2] ").arg(task.number).arg(task.count) + task.input, 0});
    redraw(true);
}

void TerminalReport::taskProgressed(quint64 id, int percent)
{
    for (Running &task : m_running) {
        if (task.id == id)
            task.percent = percent;
    }
    redraw(false);
}

void TerminalReport::totalProgressed(int percent, const QString &elapsed, const QString &remaining)
{
    m_totalPercent = percent;
    // An empty text keeps the value shown before.
    if (!elapsed.isEmpty())
        m_elapsed = elapsed;
    if (!remaining.isEmpty())
        m_remaining = remaining;
    redraw(false);
}

void TerminalReport::taskFinished(const CliTaskEvent &task)
{
    // Removed before the redraw, so the block drawn below no longer lists the finished task.
    m_running.removeIf([&task](const Running &running) { return running.id == task.id; });
    erase();
    // Written where the block was, so the line stays on screen and the new block is drawn under
    // it.
    writeConsole(m_stream, finishedLine(task) + QLatin1Char('\n'));
    redraw(true);
}

void TerminalReport::noted(const QString &text)
{
    // Erased first, so the note is not printed into the middle of the block when stdout and stderr
    // reach the same terminal.
    erase();
    writeConsole(stderr, text + QLatin1Char('\n'));
    redraw(true);
}

void TerminalReport::finished(const CliSummary &summary)
{
    // Emptying the list before erasing leaves no block to draw again, so the summary line is the
    // last thing written.
    m_running.clear();
    erase();
    LineReport::finished(summary);
}
