#include "engine/BatchClock.h"

#include "engine/TimeText.h"

BatchClock::BatchClock(std::function<int()> totalPosition, QObject *parent)
    : QObject(parent), m_totalPosition(std::move(totalPosition))
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BatchClock::advanceOneSecond);
}

void BatchClock::resetAndStart()
{
    m_elapsedSeconds = 0;
    m_remainingSeconds = 0;
    m_estimated = false;
    emit elapsedTextChanged(QString());
    emit remainingTextChanged(unknownText());
    m_timer.start();
}

void BatchClock::finish()
{
    m_timer.stop();
    // The last tick came before the last percent was read; the batch is
    // over, so no estimate is left to show.
    m_remainingSeconds = 0;
    m_estimated = true;
    emit remainingTextChanged(secondsToTimeText(0));
}

QString BatchClock::unknownText()
{
    return QStringLiteral("--:--:--");
}

void BatchClock::halt()
{
    m_timer.stop();
}

void BatchClock::advanceOneSecond()
{
    ++m_elapsedSeconds;
    emit elapsedTextChanged(secondsToTimeText(static_cast<double>(m_elapsedSeconds)));
    const int position = m_totalPosition ? m_totalPosition() : 0;
    if (position != 0) {
        const double elapsed = static_cast<double>(m_elapsedSeconds);
        m_remainingSeconds = roundHalfEven(elapsed / (position / 100.0) - elapsed);
        m_estimated = true;
    }
    // Before the first reading an estimate of 0 would say the batch is done.
    emit remainingTextChanged(m_estimated ? secondsToTimeText(static_cast<double>(m_remainingSeconds)) : unknownText());
}
