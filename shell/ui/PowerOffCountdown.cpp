/*
 * Builds a window-modal warning dialog whose label counts seconds down, driven by a timer that
 * ticks once per tickMs. At zero it accepts, which is the same result as "Turn Off Now", while
 * Cancel rejects. The finished connection stops the timer however the dialog closes, so no tick
 * lands after a result.
 */
#include "shell/ui/PowerOffCountdown.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

PowerOffCountdown::PowerOffCountdown(int seconds, int tickMs, QWidget *parent)
    : QDialog(parent), m_secondsLeft(qMax(0, seconds))
{
    setObjectName(QStringLiteral("powerOffCountdown"));
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::WindowModal);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("countdownLabel"));
    auto *buttons = new QDialogButtonBox(this);
    m_turnOffNow = buttons->addButton(tr("Turn Off Now"), QDialogButtonBox::AcceptRole);
    m_turnOffNow->setObjectName(QStringLiteral("turnOffNowButton"));
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setDefault(true);
    m_cancel->setFocus();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);

    m_timer = new QTimer(this);
    // The step is at least 1 ms, so a zero or negative tickMs still gives a running timer.
    m_timer->setInterval(qMax(1, tickMs));
    connect(m_timer, &QTimer::timeout, this, &PowerOffCountdown::tick);
    // The count stops with the dialog, however it ends.
    connect(this, &QDialog::finished, m_timer, &QTimer::stop);
    m_timer->start();
    showSecondsLeft();
}

QString PowerOffCountdown::text() const
{
    return m_text->text();
}

void PowerOffCountdown::tick()
{
    // The count never goes below 0. With seconds 2, the first tick shows "1 second" and the second
    // shows "0 seconds" and accepts.
    if (m_secondsLeft > 0)
        --m_secondsLeft;
    showSecondsLeft();
    if (m_secondsLeft == 0)
        accept();
}

void PowerOffCountdown::showSecondsLeft()
{
    m_text->setText(m_secondsLeft == 1 ? tr("The computer will be turned off in 1 second.")
                                       : tr("The computer will be turned off in %1 seconds.").arg(m_secondsLeft));
}
