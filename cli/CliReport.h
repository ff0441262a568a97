#pragma once

#include <QString>

// What kelvane-cli tells while it converts, as events; one subclass per form
// (a terminal redrawn in place, plain lines, JSON lines).
struct CliTaskEvent
{
    quint64 id = 0;
    int number = 0;      // the task's place in the batch, from 1
    int count = 0;       // tasks in the batch
    QString input;
    QString status;      // the stable English name ("complete", "failed"...)
    QString statusText;  // as the window shows it
    QString detail;      // why it failed, or what it fell short of
};

struct CliSummary
{
    int completed = 0;
    int warned = 0;
    int failed = 0;
    int stopped = 0;
    int exitCode = 0;
};

class CliReport
{
public:
    virtual ~CliReport() = default;
    virtual void taskStarted(const CliTaskEvent &task) = 0;
    virtual void taskProgressed(quint64 id, int percent) = 0;
    virtual void totalProgressed(int percent, const QString &elapsed, const QString &remaining) = 0;
    virtual void taskFinished(const CliTaskEvent &task) = 0;
    // Something the user should know that belongs to no running task: a name
    // that was not added, a range that does not fit an input.
    virtual void noted(const QString &text) = 0;
    virtual void finished(const CliSummary &summary) = 0;
};
