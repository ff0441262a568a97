/*
 * Keeps each task run's encoder output in a file of its own. beginLog opens the file and writes
 * the shell command line. appendOutput hands chunks to write, which puts bytes on disk up to half
 * the limit and then gathers the rest in a tail in memory. endLog, or the destructor, calls
 * finish, which writes the trimmed tail after a note of the bytes left out. removeOldLogs runs
 * after each start and end.
 */
#include "engine/TaskLogStore.h"

#include "engine/ShellCommandLine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// A null file marks a finished run, whose path stays known so that hasLog and logText can still
// read it.
struct TaskLogStore::Log {
    QString path;
    std::unique_ptr<QFile> file;  // open while the run goes on
    qint64 onDisk = 0;
    QByteArray tail;              // what came after the head, its end kept
    qint64 leftOut = 0;           // bytes dropped from the tail's front
};

namespace {

QByteArray leftOutNote(qint64 bytes)
{
    return QCoreApplication::translate("TaskLogStore", "\n[... %1 bytes of output left out ...]\n").arg(bytes).toUtf8();
}

} // namespace

TaskLogStore::TaskLogStore(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder)) {}

TaskLogStore::~TaskLogStore()
{
    for (const auto &log : std::as_const(m_logs))
        finish(*log);
}

QString TaskLogStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/kelvane/logs");
}

void TaskLogStore::setLimits(qint64 logBytes, qint64 totalBytes)
{
    // Kept at 2 or more so that head and tail each hold at least one byte: a limit of 2 gives 1
    // and 1.
    m_logLimit = std::max<qint64>(logBytes, 2);
    m_totalLimit = totalBytes;
}

void TaskLogStore::beginLog(quint64 taskId, const QString &program, const QStringList &arguments)
{
    if (const auto old = m_logs.value(taskId))
        finish(*old);
    auto log = std::make_shared<Log>();
    // The serial, zero-padded to six digits, keeps apart two logs this process starts in the same
    // millisecond.
    const QString name = QStringLiteral("%1-%2-%3-task%4.log")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                             .arg(QCoreApplication::applicationPid())
                             .arg(++m_serial, 6, 10, QLatin1Char('0'))
                             .arg(taskId);
    log->path = m_folder + QLatin1Char('/') + name;
    auto file = std::make_unique<QFile>(log->path);
    if (!QDir().mkpath(m_folder) || !file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The earlier run's log would be taken for this one's.
        m_logs.remove(taskId);
        qWarning("The encoder's log could not be written to %s", qUtf8Printable(log->path));
        return;
    }
    log->file = std::move(file);
    m_logs.insert(taskId, log);
    // Runs after the insert, so the new, open file counts as in use and is not removed.
    removeOldLogs();
    emit logStarted(taskId);
    const QByteArray header = shellCommandLine(program, arguments).toUtf8() + "\n\n";
    write(*log, header);
    emit logAppended(taskId, header);
}

void TaskLogStore::appendOutput(quint64 taskId, const QByteArray &chunk)
{
    const auto log = m_logs.value(taskId);
    if (!log || !log->file)
        return;
    write(*log, chunk);
    emit logAppended(taskId, chunk);
}

void TaskLogStore::endLog(quint64 taskId)
{
    const auto log = m_logs.value(taskId);
    if (!log || !log->file)
        return;
    finish(*log);
    // The tail has just gone to disk and made the folder larger.
    removeOldLogs();
    emit logEnded(taskId);
}

bool TaskLogStore::hasLog(quint64 taskId) const
{
    const auto log = m_logs.value(taskId);
    return log && (log->file || QFileInfo::exists(log->path));
}

QString TaskLogStore::logPath(quint64 taskId) const
{
    const auto log = m_logs.value(taskId);
    return log ? log->path : QString();
}

QByteArray TaskLogStore::logText(quint64 taskId) const
{
    const auto log = m_logs.value(taskId);
    if (!log)
        return {};
    QFile file(log->path);
    QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // While running, the file holds only the head, so the note and the tail in memory are added;
    // once finished, the file holds all of it.
    if (log->file) {
        if (log->leftOut > 0)
            text += leftOutNote(log->leftOut);
        text += log->tail;
    }
    return text;
}

bool TaskLogStore::isRunning(quint64 taskId) const
{
    const auto log = m_logs.value(taskId);
    return log && log->file;
}

void TaskLogStore::write(Log &log, const QByteArray &bytes)
{
    if (!log.file)
        return;
    const qint64 head = m_logLimit / 2;
    qsizetype used = 0;
    // The head takes bytes only until a tail has begun; a short write can leave it below half the
    // limit, but it is not topped up later.
    if (log.onDisk < head && log.tail.isEmpty()) {
        used = qsizetype(std::min<qint64>(bytes.size(), head - log.onDisk));
        log.onDisk += std::max<qint64>(0, log.file->write(bytes.constData(), used));
    }
    if (used == bytes.size())
        return;
    log.tail += QByteArrayView(bytes).sliced(used);
    // Trimmed in steps, so that a long run does not move the tail on every chunk.
    const qint64 keep = m_logLimit - head;
    // With the default 8 MiB limit, keep is 4 MiB: the tail grows past 8 MiB, then drops back to
    // its last 4 MiB.
    if (log.tail.size() > 2 * keep) {
        const qsizetype drop = log.tail.size() - qsizetype(keep);
        log.tail.remove(0, drop);
        log.leftOut += drop;
    }
}

void TaskLogStore::finish(Log &log)
{
    if (!log.file)
        return;
    // keep is the larger half, so an odd limit of 5 gives a head of 2 and keep 3.
    const qint64 keep = m_logLimit - m_logLimit / 2;
    if (log.tail.size() > keep) {
        const qsizetype drop = log.tail.size() - qsizetype(keep);
        log.tail.remove(0, drop);
        log.leftOut += drop;
    }
    if (log.leftOut > 0) {
        // Start on a whole line rather than in the middle of one.
        const qsizetype lineEnd = log.tail.indexOf('\n');
        const qsizetype progressEnd = log.tail.indexOf('\r');
        qsizetype cut = lineEnd < 0 ? progressEnd : progressEnd < 0 ? lineEnd : std::min(lineEnd, progressEnd);
        // No cut is made when there is no line end, or when the first one is the tail's last byte,
        // which would leave nothing.
        if (cut >= 0 && cut + 1 < log.tail.size()) {
            log.tail.remove(0, cut + 1);
            log.leftOut += cut + 1;
        }
        log.file->write(leftOutNote(log.leftOut));
    }
    log.file->write(log.tail);
    log.file->close();
    // With the file gone, appendOutput, endLog and isRunning treat the run as ended, and a later
    // finish returns at once.
    log.file.reset();
    log.tail.clear();
}

void TaskLogStore::removeOldLogs()
{
    QDir dir(m_folder);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.log")}, QDir::Files);
    // Oldest first; the names begin with the time, which breaks ties.
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    qint64 total = 0;
    for (const QFileInfo &file : std::as_const(files))
        total += file.size();
    QStringList inUse;
    for (const auto &log : std::as_const(m_logs)) {
        if (log->file)
            inUse << QFileInfo(log->path).absoluteFilePath();
    }
    for (const QFileInfo &file : std::as_const(files)) {
        // Files go oldest first and only until the total fits; a file that cannot be removed still
        // counts.
        if (total <= m_totalLimit)
            break;
        if (inUse.contains(file.absoluteFilePath()))
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}
