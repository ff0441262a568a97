#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The last chance to keep the computer on after a batch: counts down, then
// accepts. "Turn Off Now" accepts at once; Cancel, Escape or closing the
// dialog rejects. Cancel is the default button, so a stray Enter keeps the
// computer on.
class PowerOffCountdown final : public QDialog
{
    Q_OBJECT
public:
    // One step of tickMs for each second shown; tests shorten the steps.
    PowerOffCountdown(int seconds, int tickMs, QWidget *parent = nullptr);

    int secondsLeft() const { return m_secondsLeft; }
    QString text() const;
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *turnOffNowButton() const { return m_turnOffNow; }

private:
    void tick();
    void showSecondsLeft();

    int m_secondsLeft;
    QLabel *m_text = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_turnOffNow = nullptr;
    QTimer *m_timer = nullptr;
};
