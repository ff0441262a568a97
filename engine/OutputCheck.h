#pragma once

#include "engine/BatchProgress.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Follows one job's encoder output for what tells whether the written file is
// whole: the encoder's last "time=" reading, which is the length it wrote,
// and its reports of damaged input ("Error while decoding", "partial file",
// "File ended prematurely" and the like). An encoder meets such input and
// still exits 0, so its exit alone would call a cut-short file complete.
class OutputCheck final
{
public:
    void examineChunk(const QByteArray &chunk);
    // The output ended: the rest of the output counts as a line.
    void finish();

    // The length the encoder last reported writing; none when it never said.
    std::optional<double> writtenSeconds() const { return m_written; }
    // The first line that reported damaged input; empty when none did.
    QString damageLine() const { return m_damage; }

    // Why the output falls short, as sentences for the user; empty when it
    // does not: written more than 1 s and 2 % shorter than clipLengthSec (a
    // length that is not known, 0 or less, is not compared), or damaged input
    // reported.
    QString shortfall(double clipLengthSec) const;

    // Whether a written length falls short of the range asked for by more
    // than the encoder's usual rounding at the end of a clip.
    static bool isShort(double writtenSec, double clipLengthSec);

private:
    EncoderOutputLines m_lines;
    std::optional<double> m_written;
    QString m_damage;
};
