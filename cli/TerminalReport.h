#pragma once

#include "cli/LineReport.h"

#include <QElapsedTimer>
#include <QList>

// For a terminal: a line per running task with its percentage and a total
// line with the elapsed and remaining time, redrawn in place; what ends is
// written above them and stays.
class TerminalReport final : public LineReport
{
public:
    explicit TerminalReport(std::FILE *stream);
    void taskStarted(const CliTaskEvent &task) override;
    void taskProgressed(quint64 id, int percent) override;
    void totalProgressed(int percent, const QString &elapsed, const QString &remaining) override;
    void taskFinished(const CliTaskEvent &task) override;
    void noted(const QString &text) override;
    void finished(const CliSummary &summary) override;

private:
    struct Running
    {
        quint64 id;
        QString label;
        int percent = 0;
    };
    // Redraws at most a few times a second unless forced: a terminal over ssh
    // would otherwise spend more on the drawing than the encoder needs.
    void redraw(bool force);
    void erase();
    int width() const;

    QList<Running> m_running;
    int m_totalPercent = 0;
    QString m_elapsed, m_remaining;
    int m_drawnLines = 0;
    QElapsedTimer m_sinceDrawn;
};
