#include "engine/BatchProgress.h"

#include "engine/TimeText.h"

#include <QString>

#include <algorithm>
#include <cmath>

std::optional<double> ChunkReading(const QByteArray &chunk)
{
    // The reading starts after "time" and one separator character; without
    // "time", at the chunk's fifth character.
    const qsizetype at = chunk.indexOf("time");
    const qsizetype begin = at < 0 ? 4 : at + 5;
    if (begin > chunk.size())
        return std::nullopt;
    const qsizetype blank = chunk.indexOf(' ', begin);
    if (blank < 0)
        return std::nullopt;
    const QString text = QString::fromLatin1(chunk.mid(begin, blank - begin));
    if (text.isEmpty())
        return std::nullopt;

    const double asTime = TimeTextToSeconds(text);
    if (asTime != -1)
        return asTime;
    // A plain decimal reads exactly as the seconds part of a time text would.
    const double asSeconds = TimeTextToSeconds(QStringLiteral("0:0:") + text);
    if (asSeconds != -1)
        return asSeconds;
    return std::nullopt;
}

std::optional<int> ProgressPercent(double part, double whole)
{
    const double percent = part / whole * 100.0;
    if (!std::isfinite(percent))
        return std::nullopt;
    return static_cast<int>(RoundHalfEven(std::clamp(percent, 0.0, 100.0)));
}

void BatchProgress::StartBatch(double totalSeconds)
{
    *this = BatchProgress();
    m_totalSeconds = totalSeconds;
}

void BatchProgress::StartTask(double clipLengthSec)
{
    m_clipLengthSec = clipLengthSec;
    m_taskTimeMax = 0;
    m_chunkCount = 0;
}

bool BatchProgress::ExamineChunk(const QByteArray &chunk)
{
    // The encoder's first writes are its banner and the input's description,
    // which can hold "time" in other senses.
    if (m_chunkCount++ < 2)
        return false;
    if (const auto reading = ChunkReading(chunk); reading && *reading > m_taskTimeMax)
        m_taskTimeMax = *reading;
    const int current = m_current, total = m_total;
    UpdateBars();
    return current != m_current || total != m_total;
}

void BatchProgress::UpdateBars()
{
    if (m_clipLengthSec != 0) {
        const auto percent = ProgressPercent(m_taskTimeMax, m_clipLengthSec);
        if (!percent)
            return;
        m_current = *percent;
    }
    if (m_totalSeconds != 0) {
        if (const auto percent = ProgressPercent(m_doneSeconds + m_taskTimeMax, m_totalSeconds))
            m_total = *percent;
    }
}

void BatchProgress::EndTask(bool converted, bool isLast)
{
    m_doneSeconds += m_clipLengthSec;
    m_taskTimeMax = 0;
    if (converted)
        m_current = 100;
    if (m_totalSeconds != 0) {
        if (const auto percent = ProgressPercent(m_doneSeconds, m_totalSeconds))
            m_total = *percent;
    }
    if (!isLast)
        m_current = 0;
}
