#include "engine/BatchClock.h"

#include "engine/TimeText.h"

BatchClock::BatchClock(std::function<int()> totalPosition, QObject *parent)
    : QObject(parent), m_totalPosition(std::move(totalPosition))
{
    m_timerTime.setInterval(1000);
    m_timerTime.setTimerType(Qt::PreciseTimer);
    connect(&m_timerTime, &QTimer::timeout, this, &BatchClock::timerTimeTimer);
}

void BatchClock::ResetAndStart()
{
    m_elapsedSeconds = 0;
    m_remainingSeconds = 0;
    emit elapsedTextChanged(QString());
    emit remainingTextChanged(QString());
    m_timerTime.start();
}

void BatchClock::Halt()
{
    m_timerTime.stop();
}

void BatchClock::timerTimeTimer()
{
    ++m_elapsedSeconds;
    emit elapsedTextChanged(SecondsToTimeText(static_cast<double>(m_elapsedSeconds)));
    const int position = m_totalPosition ? m_totalPosition() : 0;
    if (position != 0) {
        const double elapsed = static_cast<double>(m_elapsedSeconds);
        m_remainingSeconds = RoundHalfEven(elapsed / (position / 100.0) - elapsed);
    }
    emit remainingTextChanged(SecondsToTimeText(static_cast<double>(m_remainingSeconds)));
}
