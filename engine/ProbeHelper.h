#pragma once

#include "engine/ProbeParser.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

class QProcess;
class QTimer;

// One input asked of the probe helper: the caller's id and the path.
struct ProbeRequest
{
    quint64 id = 0;
    QString inputPath;
};
Q_DECLARE_METATYPE(ProbeRequest)

// The probe helper program, kept running while it has work: it reads one
// path per line and answers one line per path, in order, so many requests
// may be on their way at once. The oldest unanswered request is the one the
// helper is reading; when the helper dies, or spends longer than the time
// limit on one file, that request is named as the culprit and the others are
// handed back unanswered. The helper's standard input is closed once it has
// been idle for the idle limit, and it ends on its own; the next request
// starts a fresh one. Every signal comes from the event loop, never from
// inside send().
class ProbeHelper final : public QObject
{
    Q_OBJECT
public:
    explicit ProbeHelper(QString program, QObject *parent = nullptr);
    ~ProbeHelper() override;

    // The path must not hold a line break (see canAsk).
    void send(const ProbeRequest &request);
    static bool canAsk(const QString &inputPath);
    // Sent and not answered yet.
    int waitingCount() const;
    bool isWaitingFor(quint64 id) const;
    // The longest the helper may spend on one file (default 10 s).
    void setTimeLimit(int milliseconds);
    // How long an idle helper is kept (default 3 s).
    void setIdleLimit(int milliseconds);
    // A helper process is running (also one told to end but not gone yet).
    bool isRunning() const;

signals:
    // opened is false when the helper could not read the input; the result
    // then holds only its reason.
    void answered(const ProbeRequest &request, const ProbeResult &result, bool opened);
    // The helper crashed, or hung on culprit and was killed.
    void broke(const ProbeRequest &culprit, const QList<ProbeRequest> &unanswered);
    // The program cannot be started at all.
    void unavailable(const QList<ProbeRequest> &unanswered);

private:
    void startProcess();
    void readAnswers();
    void onFinished(QProcess *process);
    void onHung();
    void detach(QProcess *process);
    void armTimers();

    QString m_program;
    QProcess *m_process = nullptr;
    QList<ProbeRequest> m_waiting;
    bool m_inputClosed = false;
    QTimer *m_timeLimit;
    QTimer *m_idleLimit;
};

// One answer line of the helper (without its line break) as a probe result:
// opened tells a read input from one the helper could not read.
ProbeResult helperAnswerToResult(const QByteArray &line, bool *opened);
