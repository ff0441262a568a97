#pragma once

#include <QByteArray>

#include <optional>

// The seconds an encoder output chunk reports as reached: the text after
// "time" and one separator character up to the next blank, read as a time
// text ("time=00:00:02.02 ") or as a plain decimal ("time=2.02 "). None when
// no blank follows or the text is neither.
std::optional<double> ChunkReading(const QByteArray &chunk);

// part / whole as a whole percentage, halves to even, held to 0..100; none
// when the quotient is not a finite number.
std::optional<int> ProgressPercent(double part, double whole);

// The two progress bars of a batch and the seconds behind them.
class BatchProgress final
{
public:
    // A new batch over tasks whose clip lengths add up to totalSeconds.
    void StartBatch(double totalSeconds);
    // A new task whose clip is clipLengthSec long.
    void StartTask(double clipLengthSec);
    // One chunk of the task's output. The first two chunks of a task only
    // count; from the third on, a reading beyond the task's largest so far
    // raises it and both bars are worked out again. Returns whether a bar moved.
    bool ExamineChunk(const QByteArray &chunk);
    // The task has ended; its seconds count as done whether it converted or
    // failed. A converted task fills the current bar. isLast keeps the current
    // bar as it is; otherwise it goes back to 0 for the next task.
    void EndTask(bool converted, bool isLast);

    int CurrentPercent() const { return m_current; }
    int TotalPercent() const { return m_total; }
    double TaskTimeMax() const { return m_taskTimeMax; }

private:
    void UpdateBars();

    double m_totalSeconds = 0;
    double m_doneSeconds = 0;
    double m_clipLengthSec = 0;
    double m_taskTimeMax = 0;
    int m_chunkCount = 0;
    int m_current = 0;
    int m_total = 0;
};
