/*
 * Reads an encoder's output chunk by chunk as lines, keeping the last "time=" length and the first
 * line that reports damaged input. finish feeds a final newline so an unterminated last line is
 * read too; shortfall then turns both findings into sentences for the user.
 */
#include "engine/OutputCheck.h"

#include "engine/TimeText.h"

#include <QCoreApplication>

namespace {

// What ffmpeg writes when the input is cut short or damaged; it then goes on
// with what it could read and exits 0.
constexpr const char *DamageMarkers[] = {
    "Error while decoding", "partial file", "File ended prematurely", "Packet corrupt", "corrupt decoded frame",
};

// Longest part of a damage line kept for the user, in characters.
constexpr qsizetype MaxShownLine = 200;

// One decimal, so 58.46 shows as "58.5".
QString lengthText(double seconds)
{
    return QString::number(seconds, 'f', 1);
}

} // namespace

void OutputCheck::examineChunk(const QByteArray &chunk)
{
    for (const QByteArray &line : m_lines.addChunk(chunk)) {
        // Every reading overwrites the one before, so the last one wins.
        if (const auto seconds = timeFieldSeconds(line))
            m_written = *seconds;
        // After the first damage line only the time is still followed.
        if (!m_damage.isEmpty())
            continue;
        for (const char *marker : DamageMarkers) {
            if (line.contains(marker)) {
                // Trimmed and cut to MaxShownLine characters so a long report line cannot flood
                // the message.
                m_damage = QString::fromUtf8(line).trimmed().left(MaxShownLine);
                break;
            }
        }
    }
}

void OutputCheck::finish()
{
    // A lone newline completes a last line that had none, so its time and markers still count.
    examineChunk(QByteArrayLiteral("\n"));
}

bool OutputCheck::isShort(double writtenSec, double clipLengthSec)
{
    const double missing = clipLengthSec - writtenSec;
    // Both margins must be passed. For a 60 s clip, 58.5 s written misses 1.5 s, over 1 s and over
    // 1.2 s, so it is short; 59.2 s misses only 0.8 s. For 100 s, 98.5 s misses 1.5 s but not the
    // 2 s share, so it is not short.
    return clipLengthSec > 0 && missing > 1.0 && missing > 0.02 * clipLengthSec;
}

QString OutputCheck::shortfall(double clipLengthSec) const
{
    QStringList reasons;
    // Without any time reading the length is not judged, only the damage.
    if (m_written && isShort(*m_written, clipLengthSec))
        reasons << QCoreApplication::translate("OutputCheck", "The output is %1 s long, but %2 s were to be converted.")
                       .arg(lengthText(*m_written), lengthText(clipLengthSec));
    if (!m_damage.isEmpty())
        reasons << QCoreApplication::translate("OutputCheck",
                                               "The encoder met damaged or cut-short input: \"%1\"")
                       .arg(m_damage);
    // One sentence per line; empty when neither check found anything.
    return reasons.join(QLatin1Char('\n'));
}
