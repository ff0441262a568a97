#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The encoder's output as lines. Reads split it anywhere, even inside a
// reading, and the encoder itself writes some lines in several pieces; only
// whole lines say anything. Progress lines end in "\r", messages in "\n".
class EncoderOutputLines final
{
public:
    // No line keeps growing on output that never breaks: one longer than
    // this is dropped up to its end.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    // The lines this chunk ends, in order, empty ones left out; the rest of
    // the chunk is kept for the next.
    QList<QByteArray> addChunk(const QByteArray &chunk);
    // Forgets an unfinished line.
    void clear();

private:
    QByteArray m_pending;
    bool m_overlong = false;
};

// The seconds a line of encoder output reports as reached: its "time=" field
// (at the line's start or after a blank) up to the next blank or the line's
// end, read as a time text ("time=00:00:02.02") or as a plain decimal
// ("time=2.02"). None when there is no such field or its text is no time.
std::optional<double> timeFieldSeconds(const QByteArray &line);

// part / whole as a whole percentage, halves to even, held to 0..100; none
// when the quotient is not a finite number.
std::optional<int> progressPercent(double part, double whole);

// The two progress bars of a batch and the seconds behind them.
class BatchProgress final
{
public:
    // A new batch over tasks whose clip lengths add up to totalSeconds.
    void startBatch(double totalSeconds);
    // A new task whose clip is clipLengthSec long.
    void startTask(double clipLengthSec);
    // One chunk of the task's output. The first two chunks of a task only
    // count; from the third on, a reading in a line the chunk ends that goes
    // beyond the task's largest so far raises it, and both bars are worked
    // out again. Returns whether a bar moved.
    bool examineChunk(const QByteArray &chunk);
    // The task has ended; its seconds count as done whether it converted or
    // failed. A converted task fills the current bar. isLast keeps the current
    // bar as it is; otherwise it goes back to 0 for the next task.
    void endTask(bool converted, bool isLast);

    int currentPercent() const { return m_current; }
    int totalPercent() const { return m_total; }

private:
    void updateBars();

    EncoderOutputLines m_lines;
    double m_totalSeconds = 0;
    double m_doneSeconds = 0;
    double m_clipLengthSec = 0;
    double m_taskTimeMax = 0;
    int m_chunkCount = 0;
    int m_current = 0;
    int m_total = 0;
};
