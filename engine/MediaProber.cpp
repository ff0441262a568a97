#include "engine/MediaProber.h"

#include "engine/EncoderArguments.h"
#include "engine/EncoderRunner.h"

#include <QTimer>

namespace {

// A report is a few KB; anything past this is an encoder gone astray.
constexpr qsizetype MaxReportBytes = 1 << 20;
constexpr int DefaultTimeLimitMs = 60000;

} // namespace

MediaProber::MediaProber(QString encoderPath, QObject *parent)
    : QObject(parent)
    , m_encoderPath(std::move(encoderPath))
    , m_runner(new EncoderRunner(this))
    , m_timeLimit(new QTimer(this))
{
    qRegisterMetaType<ProbeResult>();
    m_timeLimit->setSingleShot(true);
    m_timeLimit->setInterval(DefaultTimeLimitMs);
    connect(m_timeLimit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_runner->terminateEncoder();
    });

    connect(m_runner, &EncoderRunner::chunkRead, this, [this](const QByteArray &chunk) {
        if (m_report.size() < MaxReportBytes)
            m_report.append(chunk);
    });
    // The encoder writes its report in many small writes, and the reads that
    // collect them end wherever the writes happened to be; so the report is
    // parsed once, whole. Its exit status says nothing: a probe exits with 1
    // even for a good file.
    connect(m_runner, &EncoderRunner::finished, this, [this] {
        ProbeResult result = parseProbeReport(m_current, QString::fromUtf8(m_report));
        // An encoder stopped before it found a length has not read the file
        // (a pipe or a stalled network file, say), and a batch would hang on
        // it the same way; its last words so far are no reason.
        if (m_timedOut && result.lengthText.isEmpty()) {
            result = ProbeResult();
            result.startText = QStringLiteral("00:00:00.0");
            result.errorText = tr("The encoder did not finish reading this file within %1 seconds.")
                                    .arg(m_timeLimit->interval() / 1000.0);
        }
        finish(result);
    });
    connect(m_runner, &EncoderRunner::failedToStart, this, [this] { finish(ProbeResult()); });
}

MediaProber::~MediaProber() = default;

void MediaProber::probeInput(const QString &inputPath)
{
    if (m_busy) {
        qWarning("MediaProber: a probe is already running; %s is not probed", qUtf8Printable(inputPath));
        return;
    }
    m_busy = true;
    m_current = inputPath;
    m_report.clear();
    m_timedOut = false;
    if (m_timeLimit->interval() > 0)
        m_timeLimit->start();
    m_runner->start(m_encoderPath, probeArguments(m_current));
}

void MediaProber::setTimeLimit(int milliseconds)
{
    m_timeLimit->setInterval(milliseconds);
}

bool MediaProber::isBusy() const
{
    return m_busy;
}

void MediaProber::finish(const ProbeResult &result)
{
    m_timeLimit->stop();
    const QString input = m_current;
    m_current.clear();
    m_report.clear();
    // Free before the answer goes out, so that its receiver may ask for the
    // next probe at once.
    m_busy = false;
    emit probed(input, result);
}
