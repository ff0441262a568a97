#pragma once

#include "engine/ProbeParser.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class EncoderRunner;
class QTimer;

// Runs the encoder on an input to learn its length and frame size, one input
// at a time (ProbeQueue runs several of these side by side). Every probeInput
// made while no probe runs is answered by exactly one probed signal, always
// from the event loop; one made while a probe runs is ignored.
class MediaProber final : public QObject
{
    Q_OBJECT
public:
    explicit MediaProber(QString encoderPath, QObject *parent = nullptr);
    ~MediaProber() override;

    void probeInput(const QString &inputPath);
    // An encoder still running after this long is killed and its report, as
    // far as it got, is read; without a length in it the input is taken as
    // unreadable. 0 means no limit.
    void setTimeLimit(int milliseconds);
    // A probe is running or waiting.
    bool isBusy() const;

signals:
    // An encoder that cannot be started gives a result with every field empty
    // (no verdict on the input); one that refused the input names its reason
    // in errorText.
    void probed(const QString &inputPath, const ProbeResult &result);

private:
    void finish(const ProbeResult &result);

    QString m_encoderPath;
    EncoderRunner *m_runner;
    QTimer *m_timeLimit;
    QString m_current;
    QByteArray m_report;
    bool m_busy = false;
    bool m_timedOut = false;
};
