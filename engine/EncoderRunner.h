#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// One encoder process, run asynchronously: standard output and standard
// error merged into one stream, standard input from the null device.
//
// Signals of one run, in order: chunkRead (any number), outputEnded, then
// finished; or failedToStart alone. Every signal is delivered from the event
// loop, never from inside Start(). A runner may be started again once it has
// emitted finished or failedToStart (also from a slot of either).
//
// The encoder never outlives the program: the runner kills and reaps it when
// destroyed or when the application quits, and the encoder is killed by the
// system if the program itself dies (or, strictly, the thread that started
// it: use a runner from the main thread).
class EncoderRunner final : public QObject
{
    Q_OBJECT
public:
    explicit EncoderRunner(QObject *parent = nullptr);
    ~EncoderRunner() override;

    // Starts program with arguments, each passed as one argument as is.
    // Starting while a run is in progress kills that run first; its remaining
    // signals are not emitted.
    void start(const QString &program, const QStringList &arguments);
    // Kills the encoder. Its output then ends and finished follows (with
    // crashed = true) once the process has been reaped.
    void terminateEncoder();
    // From Start until finished or failedToStart has been emitted.
    bool isRunning() const;

signals:
    void failedToStart(const QString &errorText);
    // The bytes of one read, at most 4095 of them.
    void chunkRead(const QByteArray &chunk);
    // All output has been read.
    void outputEnded();
    // The process has exited and been reaped; a killed one reports crashed.
    void finished(int exitCode, bool crashed);

private:
    void readChunks(QProcess *process);
    void onFinished(QProcess *process);
    void onStartError(QProcess *process);
    void discard();

    QProcess *m_process = nullptr;
    bool m_running = false;
    quint64 m_run = 0;  // tells a stale queued report from the current run's
};
