#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The elapsed and remaining time of a batch, ticking once a second while the
// batch runs. The remaining estimate comes from the total progress bar.
class BatchClock final : public QObject
{
    Q_OBJECT
public:
    // totalPosition gives the total bar's position (0 to 100) at each tick.
    explicit BatchClock(std::function<int()> totalPosition, QObject *parent = nullptr);

    // Both counts to 0, the elapsed text emptied, the remaining one
    // unknownText() until the total bar first moves; ticking from now.
    void resetAndStart();
    // Stops ticking; the texts keep their last values.
    void halt();
    // The batch has done all its work: stops ticking, nothing remains.
    void finish();
    // What the remaining time reads while there is no estimate yet.
    static QString unknownText();
    // One tick (the timer calls it; tests may too).
    void advanceOneSecond();

    bool isRunning() const { return m_timer.isActive(); }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }
    qint64 remainingSeconds() const { return m_remainingSeconds; }

signals:
    void elapsedTextChanged(const QString &text);
    void remainingTextChanged(const QString &text);

private:
    std::function<int()> m_totalPosition;
    QTimer m_timer;
    qint64 m_elapsedSeconds = 0;
    qint64 m_remainingSeconds = 0;
    bool m_estimated = false;
};
