#pragma once

#include "cli/CliReport.h"

#include <cstdio>

// Plain lines for a log file or a pipe: a task's start, its end with its
// outcome, and the summary; no progress, which would only fill the log.
class LineReport : public CliReport
{
public:
    explicit LineReport(std::FILE *stream) : m_stream(stream) {}
    void taskStarted(const CliTaskEvent &task) override;
    void taskProgressed(quint64, int) override {}
    void totalProgressed(int, const QString &, const QString &) override {}
    void taskFinished(const CliTaskEvent &task) override;
    void noted(const QString &text) override;
    void finished(const CliSummary &summary) override;

    // "[2/5] name: Complete", with the detail after a failure; also what the
    // terminal report leaves above its progress lines.
    static QString finishedLine(const CliTaskEvent &task);
    static QString summaryLine(const CliSummary &summary);

protected:
    std::FILE *m_stream;
};
