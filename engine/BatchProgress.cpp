/*
 * Splits encoder output into lines and reads the "time=" field from each to follow how far a task
 * has got. Tasks are kept by key, and the current bar follows the task with the lowest key. The
 * total bar sets the seconds of ended tasks plus the weighted seconds of running tasks against the
 * batch's total seconds. startBatch resets everything; after it, each task goes through startTask,
 * examineChunk for each chunk of output, and endTask.
 */
#include "engine/BatchProgress.h"

#include "engine/TimeText.h"

#include <QString>

#include <algorithm>
#include <cmath>

// Lines end at \r or \n, since an encoder rewrites its progress line with \r. A chunk of "a\rb"
// returns "a" and keeps "b" for the next chunk. A line longer than MaxLineBytes is dropped whole,
// up to its next break.
QList<QByteArray> EncoderOutputLines::addChunk(const QByteArray &chunk)
{
    QList<QByteArray> lines;
    const char *const begin = chunk.constData();
    const char *const end = begin + chunk.size();
    const char *from = begin;
    while (true) {
        const char *brk = std::find_if(from, end, [](char c) { return c == '\r' || c == '\n'; });
        if (!m_overlong) {
            m_pending.append(from, brk - from);
            if (m_pending.size() > MaxLineBytes) {
                m_pending.clear();
                m_overlong = true;
            }
        }
        if (brk == end)
            return lines;
        // A \r\n pair leaves an empty line between its two breaks, which is skipped.
        if (!m_pending.isEmpty())
            lines.append(m_pending);
        m_pending.clear();
        m_overlong = false;
        from = brk + 1;
    }
}

void EncoderOutputLines::clear()
{
    m_pending.clear();
    m_overlong = false;
}

std::optional<double> timeFieldSeconds(const QByteArray &line)
{
    static const QByteArray Name("time=");
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    // A match counts only at the start of the line or after a blank: " time=5" is found,
    // "creation_time=5" is passed over.
    qsizetype at = line.indexOf(Name);
    // "creation_time=" and the like are other fields.
    while (at > 0 && !isBlank(line.at(at - 1)))
        at = line.indexOf(Name, at + 1);
    if (at < 0)
        return std::nullopt;
    qsizetype begin = at + Name.size();
    // Skips blanks after the '=' and stops at the next blank: "time= 00:01:02.50 bitrate=" gives
    // "00:01:02.50".
    while (begin < line.size() && isBlank(line.at(begin)))
        ++begin;
    qsizetype stop = begin;
    while (stop < line.size() && !isBlank(line.at(stop)))
        ++stop;
    const QString text = QString::fromLatin1(line.sliced(begin, stop - begin));
    // An encoder may count from a little before the start; that is no progress.
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')))
        return std::nullopt;

    // A field may be signed on its own ("0:1:-70"), and a time before the
    // start is no progress either.
    const double asTime = timeTextToSeconds(text);
    // A result of -1 is passed on to the decimal reading below; any other negative result is a
    // time before the start.
    if (asTime != -1)
        return asTime >= 0 ? std::optional<double>(asTime) : std::nullopt;
    // A plain decimal reads exactly as the seconds part of a time text would.
    const double asSeconds = timeTextToSeconds(QStringLiteral("0:0:") + text);
    if (asSeconds >= 0)
        return asSeconds;
    return std::nullopt;
}

std::optional<int> progressPercent(double part, double whole)
{
    // A whole of 0 gives an infinite or NaN value, which yields no percent. 30 of 60 gives 50, and
    // 61 of 60 is clamped to 100 before rounding.
    const double percent = part / whole * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return static_cast<int>(roundHalfEven(std::clamp(percent, 0.0, 100.0)));
}

void BatchProgress::startBatch(double totalSeconds)
{
    *this = BatchProgress();
    m_totalSeconds = totalSeconds;
}

void BatchProgress::startTask(double clipLengthSec)
{
    // The one-task form drops the task it started last time and takes a key above every key used
    // so far, so it never collides with a keyed task.
    m_running.remove(m_soleKey);
    m_soleKey = m_lastKey + 1;
    startTask(m_soleKey, clipLengthSec);
}

void BatchProgress::startTask(qint64 key, double clipLengthSec, double weight)
{
    // Starting a key that is already running resets its progress.
    TaskProgress &task = m_running[key];
    task = TaskProgress();
    task.clipLengthSec = clipLengthSec;
    task.weight = weight;
    m_lastKey = std::max(m_lastKey, key);
}

bool BatchProgress::examineChunk(qint64 key, const QByteArray &chunk)
{
    const auto it = m_running.find(key);
    if (it == m_running.end())
        return false;
    TaskProgress &task = *it;
    const QList<QByteArray> lines = task.lines.addChunk(chunk);
    // The encoder's first writes are its banner and the input's description,
    // which can hold "time" in other senses.
    if (task.chunkCount++ < 2)
        return false;
    for (const QByteArray &line : lines) {
        // Only a larger reading is kept, so output that runs backwards never moves the bar back.
        if (const auto reading = timeFieldSeconds(line); reading && *reading > task.timeMax)
            task.timeMax = *reading;
    }
    const int current = m_current, total = m_total;
    updateBars();
    // True only when one of the bars changed its percent, so the caller can skip a redraw.
    return current != m_current || total != m_total;
}

std::optional<int> BatchProgress::taskPercent(qint64 key) const
{
    const auto it = m_running.constFind(key);
    // A clip of length 0 has no percent.
    if (it == m_running.cend() || it->clipLengthSec == 0)
        return std::nullopt;
    return progressPercent(it->timeMax, it->clipLengthSec);
}

double BatchProgress::runningSeconds() const
{
    double seconds = 0;
    for (const TaskProgress &task : m_running)
        seconds += task.timeMax * task.weight;
    return seconds;
}

void BatchProgress::updateBars()
{
    if (m_running.isEmpty())
        return;
    // The current bar follows the running task with the lowest key.
    const TaskProgress &first = m_running.first();
    if (first.clipLengthSec != 0) {
        const auto percent = progressPercent(first.timeMax, first.clipLengthSec);
        // When the first task's percent cannot be worked out, neither bar moves.
        if (!percent)
            return;
        m_current = *percent;
    }
    if (m_totalSeconds != 0) {
        if (const auto percent = progressPercent(m_doneSeconds + runningSeconds(), m_totalSeconds))
            m_total = *percent;
    }
}

void BatchProgress::endTask(qint64 key, bool converted, bool isLast)
{
    const auto it = m_running.find(key);
    if (it == m_running.end())
        return;
    const bool wasFirst = it == m_running.begin();
    // A task's whole weighted clip length counts as done whether or not it converted, so the total
    // keeps moving past failed tasks.
    m_doneSeconds += it->clipLengthSec * it->weight;
    m_running.erase(it);
    if (wasFirst) {
        if (m_running.isEmpty()) {
            // When no task remains running, a converted task shows 100. A task that is not the
            // batch's last then resets the bar to 0 for the next one, and an unconverted last task
            // leaves the bar as it was.
            if (converted)
                m_current = 100;
            if (!isLast)
                m_current = 0;
        } else {
            // The bar moves on to the task that now started first.
            m_current = taskPercent(m_running.firstKey()).value_or(0);
        }
    }
    if (m_totalSeconds != 0) {
        if (const auto percent = progressPercent(m_doneSeconds + runningSeconds(), m_totalSeconds))
            m_total = *percent;
    }
}
