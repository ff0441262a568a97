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

    // Both counts to 0, both texts emptied, ticking from now.
    void resetAndStart();
    // Stops ticking; the texts keep their last values.
    void halt();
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
};
