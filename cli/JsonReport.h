#pragma once

#include "cli/CliReport.h"

#include <QJsonObject>

#include <cstdio>

// One JSON object per line and event, for scripts: "start", "progress",
// "total", "end", "note" and "finished" (see README).
class JsonReport final : public CliReport
{
public:
    explicit JsonReport(std::FILE *stream) : m_stream(stream) {}
    void taskStarted(const CliTaskEvent &task) override;
    void taskProgressed(quint64 id, int percent) override;
    void totalProgressed(int percent, const QString &elapsed, const QString &remaining) override;
    void taskFinished(const CliTaskEvent &task) override;
    void noted(const QString &text) override;
    void finished(const CliSummary &summary) override;

private:
    void write(const QString &event, QJsonObject object);
    std::FILE *m_stream;
};
