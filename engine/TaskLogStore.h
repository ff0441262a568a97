#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

// Keeps the encoder's whole output of each task run in a file of its own,
// the command line first, written so that it can be pasted into a terminal.
// A new run of a task starts a new file; the file names carry the time, the
// process and a serial number beside the task's id, so a log left by an
// earlier run or program is never taken for the current one.
//
// Sizes are bounded. A log keeps its first half-limit of bytes on disk and
// the last half-limit in memory until the run ends, then writes that tail
// after a note of how much was left out: the start shows the command and the
// streams, the end why it failed. Once a new log starts, the oldest logs are
// removed until the folder is within its total limit.
//
// Nothing here ever fails a conversion: a log that cannot be written is
// simply missing.
class TaskLogStore final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 DefaultLogLimit = 8 * 1024 * 1024;
    static constexpr qint64 DefaultTotalLimit = 50 * 1024 * 1024;

    explicit TaskLogStore(QString folder, QObject *parent = nullptr);
    ~TaskLogStore() override;

    // The user's cache folder for the logs.
    static QString defaultFolder();
    QString folder() const { return m_folder; }
    void setLimits(qint64 logBytes, qint64 totalBytes);
    qint64 logLimit() const { return m_logLimit; }

    // The runner's signals: a run starts, writes, ends.
    void beginLog(quint64 taskId, const QString &program, const QStringList &arguments);
    void appendOutput(quint64 taskId, const QByteArray &chunk);
    void endLog(quint64 taskId);

    // A log that the size limit has removed since is none.
    bool hasLog(quint64 taskId) const;
    // The file of the task's latest run; empty when it has none.
    QString logPath(quint64 taskId) const;
    // The latest run's log as it stands, with the tail a running log still
    // holds in memory.
    QByteArray logText(quint64 taskId) const;
    bool isRunning(quint64 taskId) const;

signals:
    // A new run of the task has begun a new log.
    void logStarted(quint64 taskId);
    // Bytes the running log has just taken (all of them, kept or not).
    void logAppended(quint64 taskId, const QByteArray &bytes);
    void logEnded(quint64 taskId);

private:
    struct Log;
    void write(Log &log, const QByteArray &bytes);
    void finish(Log &log);
    void removeOldLogs();

    QString m_folder;
    qint64 m_logLimit = DefaultLogLimit;
    qint64 m_totalLimit = DefaultTotalLimit;
    quint64 m_serial = 0;
    QHash<quint64, std::shared_ptr<Log>> m_logs;
};
