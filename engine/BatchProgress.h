#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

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

// The two progress bars of a batch and the seconds behind them. Several
// tasks may run at once, each known by a key the caller gives it; keys are
// handed out in the order the tasks start, so the smallest running key is the
// task that started first. The current bar follows that task; the total bar
// counts the seconds of the ended tasks and the seconds every running task
// has reached.
class BatchProgress final
{
public:
    // A new batch over tasks whose clip lengths add up to totalSeconds.
    void startBatch(double totalSeconds);
    // A new task whose clip is clipLengthSec long. Without a key it takes the
    // place of the task started so before, and the calls below without a key
    // address it. Its seconds count weight times in the total bar (the batch's
    // totalSeconds counts them so too): a task that is only copied takes a
    // small part of the time an encoded one does.
    void startTask(double clipLengthSec);
    void startTask(qint64 key, double clipLengthSec, double weight = 1.0);
    // One chunk of the task's output. The first two chunks of a task only
    // count; from the third on, a reading in a line the chunk ends that goes
    // beyond the task's largest so far raises it, and both bars are worked
    // out again. Returns whether a bar moved.
    bool examineChunk(const QByteArray &chunk) { return examineChunk(m_soleKey, chunk); }
    bool examineChunk(qint64 key, const QByteArray &chunk);
    // The task has ended; its seconds count as done whether it converted or
    // failed. When it was the last task running: a converted task fills the
    // current bar, and isLast keeps the current bar as it is, otherwise it
    // goes back to 0 for the next task. When other tasks run, the current bar
    // follows the one of them that started first.
    void endTask(bool converted, bool isLast) { endTask(m_soleKey, converted, isLast); }
    void endTask(qint64 key, bool converted, bool isLast);

    int currentPercent() const { return m_current; }
    int totalPercent() const { return m_total; }
    // The running task's own position, 0 to 100; none when its clip has no
    // length or the task is not running.
    std::optional<int> taskPercent(qint64 key) const;

private:
    struct TaskProgress {
        EncoderOutputLines lines;
        double clipLengthSec = 0;
        double weight = 1;
        double timeMax = 0;
        int chunkCount = 0;
    };

    void updateBars();
    double runningSeconds() const;

    QMap<qint64, TaskProgress> m_running;
    qint64 m_lastKey = 0;
    qint64 m_soleKey = 0;
    double m_totalSeconds = 0;
    double m_doneSeconds = 0;
    int m_current = 0;
    int m_total = 0;
};
