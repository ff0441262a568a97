#pragma once

#include "cli/CliOptions.h"
#include "cli/CliReport.h"
#include "engine/BatchJob.h"
#include "platform/AppLayout.h"
#include "shell/ConversionSession.h"

#include <QHash>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class CliReport;

// One run of kelvane-cli that converts (or prints the commands): the inputs
// added to a session of its own, which keeps no list, probed, given the
// range, then converted with the chosen profile; the report tells each step.
class CliConversion final : public QObject
{
    Q_OBJECT
public:
    CliConversion(const AppLayout &layout, CliOptions options, std::unique_ptr<CliReport> report,
                  QObject *parent = nullptr);
    ~CliConversion() override;

    // Begins; finished() follows from the event loop.
    void start();
    // Ctrl+C: running encoders end, their partial files go, the tasks are
    // marked stopped, and the run finishes with 130.
    void interrupt();

signals:
    void finished(int exitCode);

private:
    // Every input placed and probed.
    void inputsSettled();
    // The range asked for, on every task; a task the range does not fit is
    // taken out and counted as failed.
    void applyRange();
    void printCommands();
    void onTaskStarted(quint64 id);
    void onTaskFinished(quint64 id, JobResult result, const QString &detail);
    void onBatchEnded(const BatchOutcome &outcome);
    void finish(int exitCode);
    // For a usage error found after the options were read: exit 2.
    void refuse(const QString &text);
    CliTaskEvent eventFor(quint64 id) const;

    AppLayout m_layout;
    CliOptions m_options;
    std::unique_ptr<CliReport> m_report;
    // The encoder's logs live only as long as the run: the failure detail
    // already carries their end, and the window's logs are the window's.
    QTemporaryDir m_logFolder;
    ConversionSession *m_session = nullptr;
    BatchRequest m_request;
    QHash<quint64, int> m_numbers;  // the tasks' places in the batch
    int m_failedBeforeStart = 0;    // inputs not added, ranges that did not fit
    // The total bar and the clock, as last told.
    int m_totalPercent = 0;
    QString m_elapsed, m_remaining;
    bool m_settled = false;
    bool m_started = false;
    bool m_interrupted = false;
    bool m_done = false;
};
