#include "engine/EncoderRunner.h"

#include "platform/ChildProcess.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

constexpr qint64 ChunkSize = 4095;
// A killed process is gone within milliseconds; this only bounds a process
// stuck in the kernel.
constexpr int ReapWaitMs = 2000;

} // namespace

EncoderRunner::EncoderRunner(QObject *parent)
    : QObject(parent)
{
    // Windows that are never destroyed would otherwise leave their encoder
    // running after the program has quit.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &EncoderRunner::discard);
}

EncoderRunner::~EncoderRunner()
{
    discard();
}

void EncoderRunner::start(const QString &program, const QStringList &arguments)
{
    discard();
    auto *process = new QProcess(this);
    m_process = process;
    m_running = true;
    ++m_run;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Never left converting on its own after the program has died.
    endWithParent(*process);
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { readChunks(process); });
    connect(process, &QProcess::finished, this, [this, process] { onFinished(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            onStartError(process);
    });
    process->start(program, arguments);
}

void EncoderRunner::terminateEncoder()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->kill();
}

bool EncoderRunner::isRunning() const
{
    return m_running;
}

void EncoderRunner::readChunks(QProcess *process)
{
    // A slot may start another run; the old process's bytes then go nowhere.
    while (process == m_process && process->bytesAvailable() > 0)
        emit chunkRead(process->read(ChunkSize));
}

void EncoderRunner::onFinished(QProcess *process)
{
    if (process != m_process)
        return;
    readChunks(process);
    if (process != m_process)
        return;
    emit outputEnded();
    if (process != m_process)
        return;
    const int exitCode = process->exitCode();
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    m_process = nullptr;
    m_running = false;
    process->deleteLater();
    emit finished(exitCode, crashed);
}

void EncoderRunner::onStartError(QProcess *process)
{
    if (process != m_process)
        return;
    const QString errorText = process->errorString();
    m_process = nullptr;
    process->deleteLater();
    // Qt may report this from inside start(); callers get it from the event
    // loop either way, and the run counts as running until then.
    const quint64 run = m_run;
    QMetaObject::invokeMethod(this, [this, run, errorText] {
        if (run != m_run || !m_running)
            return;
        m_running = false;
        emit failedToStart(errorText);
    }, Qt::QueuedConnection);
}

void EncoderRunner::discard()
{
    QProcess *process = m_process;
    m_process = nullptr;
    m_running = false;
    ++m_run;
    if (!process)
        return;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(ReapWaitMs);
    }
    // Not delete: this may run inside one of the process's own signals.
    process->deleteLater();
}
