/*
 * Talks to a long-lived helper process that reads one input path per line on its standard input
 * and writes one tab-separated answer line per path, in order. m_waiting holds the sent requests
 * oldest first, and each answer line is matched to the oldest one. The time limit runs while
 * something waits and, on expiry, kills the helper and reports the oldest request as the culprit
 * with the rest to resend; the idle limit closes the helper's input once nothing waits, so it
 * ends, and the next send starts a fresh process. Processes dropped this way are killed and freed
 * later without being waited for.
 */
#include "engine/ProbeHelper.h"

#include "platform/ChildProcess.h"

#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Time the oldest request may take before the helper counts as hung.
constexpr int DefaultTimeLimitMs = 10000;
// Time with nothing waiting before the helper is told to end.
constexpr int DefaultIdleLimitMs = 3000;

// "KIND,CODEC,LANGUAGE,CHANNELS,PIXFMT,SIZE,SAR,RATE,FIELDS,ROTATION,HZ,KBPS,
// TITLE"; the title, last, may hold commas.
MediaStream helperStream(const QString &value)
{
    // Index of the first title piece; the twelve fields before it hold no commas.
    constexpr qsizetype TitleAt = 12;
    // Missing fields read as empty text or 0 through value(), so a short line still gives a
    // stream.
    const QStringList parts = value.split(QLatin1Char(','));
    MediaStream stream;
    stream.kind = mediaStreamKind(parts.value(0));
    stream.codec = parts.value(1);
    // "und" counts as untagged, as in the encoder's report.
    stream.language = parts.value(2) == QLatin1StringView("und") ? QString() : parts.value(2);
    stream.channels = parts.value(3).toInt();
    stream.pixelFormat = parts.value(4);
    stream.codedSize = parts.value(5);
    stream.sampleAspect = parts.value(6);
    stream.frameRate = parts.value(7);
    stream.fieldOrder = parts.value(8);
    stream.rotation = parts.value(9).toInt();
    stream.sampleRate = parts.value(10).toInt();
    stream.bitRateKbps = parts.value(11).toInt();
    // Commas in a title split it; the pieces are joined back:
    // "audio,aac,eng,2,,,,,,0,48000,128,Director, commentary" gives the title "Director,
    // commentary".
    stream.title = parts.size() > TitleAt ? QStringList(parts.mid(TitleAt)).join(QLatin1Char(',')) : QString();
    return stream;
}

} // namespace

ProbeHelper::ProbeHelper(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
    , m_timeLimit(new QTimer(this))
    , m_idleLimit(new QTimer(this))
{
    qRegisterMetaType<ProbeResult>();
    m_timeLimit->setSingleShot(true);
    m_timeLimit->setInterval(DefaultTimeLimitMs);
    connect(m_timeLimit, &QTimer::timeout, this, &ProbeHelper::onHung);
    m_idleLimit->setSingleShot(true);
    m_idleLimit->setInterval(DefaultIdleLimitMs);
    connect(m_idleLimit, &QTimer::timeout, this, [this] {
        // The helper ends once its input is closed; a request sent before it
        // is gone goes to a fresh one.
        if (m_process && m_waiting.isEmpty()) {
            m_process->closeWriteChannel();
            m_inputClosed = true;
        }
    });
}

ProbeHelper::~ProbeHelper()
{
    if (m_process)
        detach(m_process);
}

// A line break in a path would split one request into two lines and put every later answer on the
// wrong request.
bool ProbeHelper::canAsk(const QString &inputPath)
{
    return !inputPath.contains(QLatin1Char('\n')) && !inputPath.contains(QLatin1Char('\r'));
}

void ProbeHelper::send(const ProbeRequest &request)
{
    m_waiting.append(request);
    // A helper whose input is closed is on its way out and will read nothing more, so it is killed
    // and a new one started.
    if (m_process && m_inputClosed) {
        detach(m_process);
        m_process = nullptr;
    }
    if (!m_process)
        startProcess();
    // A helper that could not start has already taken the request back.
    if (m_process)
        m_process->write(request.inputPath.toUtf8() + '\n');
    // With this request waiting the time limit runs and the idle limit stops.
    armTimers();
}

int ProbeHelper::waitingCount() const
{
    return int(m_waiting.size());
}

bool ProbeHelper::isWaitingFor(quint64 id) const
{
    return std::any_of(m_waiting.cbegin(), m_waiting.cend(), [id](const ProbeRequest &r) { return r.id == id; });
}

void ProbeHelper::setTimeLimit(int milliseconds)
{
    m_timeLimit->setInterval(milliseconds);
}

void ProbeHelper::setIdleLimit(int milliseconds)
{
    m_idleLimit->setInterval(milliseconds);
}

bool ProbeHelper::isRunning() const
{
    return m_process != nullptr;
}

void ProbeHelper::startProcess()
{
    auto *process = new QProcess(this);
    m_process = process;
    m_inputClosed = false;
    // The helper's diagnostics are discarded; only its standard output carries answers.
    process->setStandardErrorFile(QProcess::nullDevice());
    endWithParent(*process);
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        // Output from a helper already replaced or dropped is ignored.
        if (process == m_process)
            readAnswers();
    });
    connect(process, &QProcess::finished, this, [this, process] { onFinished(process); });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Other errors, such as a crash, end in finished and are handled by onFinished.
        if (error != QProcess::FailedToStart || process != m_process)
            return;
        m_process = nullptr;
        process->deleteLater();
        m_timeLimit->stop();
        // Qt may report this from inside start(), that is from send().
        QMetaObject::invokeMethod(this, [this] {
            // The queue is emptied before the signal, so a receiver may send again at once.
            const QList<ProbeRequest> unanswered = std::exchange(m_waiting, {});
            if (!unanswered.isEmpty())
                emit unavailable(unanswered);
        }, Qt::QueuedConnection);
    });
    process->start(m_program, QStringList());
}

void ProbeHelper::readAnswers()
{
    QProcess *process = m_process;
    // The test is repeated each line because a receiver of answered may have replaced the process.
    while (process == m_process && process->canReadLine()) {
        QByteArray line = process->readLine();
        // Drops the line's trailing newline.
        line.chop(1);
        // An answer with no request waiting is read and dropped.
        if (m_waiting.isEmpty())
            continue;
        const ProbeRequest request = m_waiting.takeFirst();
        bool opened = false;
        const ProbeResult result = helperAnswerToResult(line, &opened);
        // Rearmed before the signal, so the next request gets a full time limit.
        armTimers();
        emit answered(request, result, opened);
    }
}

void ProbeHelper::onFinished(QProcess *process)
{
    if (process != m_process)
        return;
    // Answers written just before the end still count.
    readAnswers();
    // A receiver of the last answers may already have replaced the helper.
    if (process != m_process)
        return;
    m_process = nullptr;
    process->deleteLater();
    m_timeLimit->stop();
    m_idleLimit->stop();
    if (m_waiting.isEmpty())
        return;
    // The helper ended while working on the oldest request, which is taken as the cause; the rest
    // go back to the caller unanswered.
    const ProbeRequest culprit = m_waiting.takeFirst();
    emit broke(culprit, std::exchange(m_waiting, {}));
}

void ProbeHelper::onHung()
{
    // With nothing waiting the running timer is stale and is ignored.
    if (!m_process || m_waiting.isEmpty())
        return;
    detach(m_process);
    m_process = nullptr;
    m_idleLimit->stop();
    const ProbeRequest culprit = m_waiting.takeFirst();
    emit broke(culprit, std::exchange(m_waiting, {}));
}

void ProbeHelper::detach(QProcess *process)
{
    // Not waited for: the killed helper is reaped whenever the system says
    // it has gone.
    process->disconnect(this);
    // Without a parent, deleting this object does not take the still-running process with it.
    process->setParent(nullptr);
    // A process already stopped will not emit finished, so it is freed now.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void ProbeHelper::armTimers()
{
    // The limit runs for the oldest request, the one the helper is on.
    if (m_waiting.isEmpty()) {
        m_timeLimit->stop();
        m_idleLimit->start();
    } else {
        m_idleLimit->stop();
        // Restarted on every send and answer, so a long queue is not timed as a whole.
        m_timeLimit->start();
    }
}

ProbeResult helperAnswerToResult(const QByteArray &line, bool *opened)
{
    const QList<QByteArray> fields = line.split('\t');
    ProbeResult result;
    *opened = fields.first() == "ok";
    if (!*opened) {
        result.startText = QStringLiteral("00:00:00.0");
        // "cannot open\treason" keeps everything after the first tab as the reason, tabs included;
        // any other first field gets the general text.
        result.errorText = fields.first() == "cannot open" && fields.size() > 1
                               ? QString::fromUtf8(line.mid(fields.first().size() + 1))
                               : QStringLiteral("The probe helper gave no answer for this file.");
        return result;
    }
    result.startText = QStringLiteral("00:00:00.0");
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QByteArray &field = fields.at(i);
        const qsizetype eq = field.indexOf('=');
        // A field without '=' is skipped, as is any name not listed below.
        if (eq < 0)
            continue;
        const QByteArray name = field.first(eq);
        const QString value = QString::fromUtf8(field.sliced(eq + 1));
        if (name == "length")
            result.lengthText = value;
        else if (name == "size")
            result.sizeText = value.isEmpty() ? QString() : QLatin1Char(' ') + value;
        else if (name == "container")
            result.container = value;
        else if (name == "video")
            result.videoCodec = value;
        else if (name == "audio")
            result.audioCodec = value;
        else if (name == "channels")
            result.audioChannels = value.toInt();
        else if (name == "bitrate")
            result.bitRateKbps = value.toInt();
        else if (name == "sar")
            result.sampleAspect = value;
        else if (name == "rotation")
            result.rotation = value.toInt();
        else if (name == "fields")
            result.fieldOrder = value;
        else if (name == "stream")
            result.streams << helperStream(value);
    }
    // The whole length is the range: start 00:00:00.0, end the length.
    result.endText = result.lengthText;
    return result;
}
