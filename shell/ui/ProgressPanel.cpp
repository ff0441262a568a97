#include "shell/ui/ProgressPanel.h"

#include "platform/ui/CaptionLabel.h"
#include "platform/ui/ElidedLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>

namespace {

// A value label that keeps one width whatever it shows, wide enough for
// sample, so that its neighbours never shift while a batch runs.
QLabel *valueLabel(QWidget *parent, const QString &text, const QString &sample, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 2);
    return label;
}

QProgressBar *percentBar(QWidget *parent, const QString &accessibleName, const char *name)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setAccessibleName(accessibleName);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(17);
    bar->setMinimumWidth(60);
    return bar;
}

QString percentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace

ProgressPanel::ProgressPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressPanel"));
    // Captions in one column: the file, the two times, and the two bars with
    // their percentages.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(11, 4, 15, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    m_convertingFile = new ElidedLabel(tr("No File"), this);
    m_convertingFile->setObjectName(QStringLiteral("convertingFileLabel"));
    // Times show as hh:mm:ss; a batch of 100 hours or more takes a third
    // hour digit, which the width allows for.
    m_elapsed = valueLabel(this, QStringLiteral("00:00:00"), QStringLiteral("000:00:00"), "elapsedLabel");
    auto *remainingCaption = new QLabel(tr("Time Remaining:"), this);
    remainingCaption->setObjectName(QStringLiteral("remainingCaption"));
    m_remaining = valueLabel(this, QStringLiteral("00:00:00"), QStringLiteral("000:00:00"), "remainingLabel");
    m_currentBar = percentBar(this, tr("Current Progress"), "currentProgressBar");
    m_currentPercent = valueLabel(this, QStringLiteral("0%"), QStringLiteral("100%"), "currentPercentLabel");
    m_totalBar = percentBar(this, tr("Total Progress"), "totalProgressBar");
    m_totalPercent = valueLabel(this, QStringLiteral("0%"), QStringLiteral("100%"), "totalPercentLabel");

    auto *times = new QHBoxLayout;
    times->setSpacing(8);
    times->addWidget(m_elapsed);
    times->addSpacing(8);
    times->addWidget(remainingCaption);
    times->addWidget(m_remaining);
    times->addStretch(1);
    grid->addWidget(captionLabel(this, tr("Converting:"), "convertingCaption"), 0, 0);
    grid->addWidget(m_convertingFile, 0, 1);
    // The task list is locked during a batch, so the running task's log is
    // reached from here. A small picture in the percentages' column, so that
    // the panel needs no more room than before.
    auto *showLog = new QToolButton(this);
    showLog->setObjectName(QStringLiteral("showLogButton"));
    showLog->setToolTip(tr("Show Log"));
    showLog->setAccessibleName(tr("Show Log"));
    showLog->setAutoRaise(true);
    const int iconSide = m_convertingFile->sizeHint().height();
    showLog->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView, nullptr, this));
    showLog->setIconSize(QSize(iconSide - 4, iconSide - 4));
    showLog->setFixedSize(iconSide + 2, iconSide);
    connect(showLog, &QToolButton::clicked, this, &ProgressPanel::showLogRequested);
    grid->addWidget(showLog, 0, 2, Qt::AlignLeft);
    grid->addWidget(captionLabel(this, tr("Time Elapsed:"), "elapsedCaption"), 1, 0);
    grid->addLayout(times, 1, 1, 1, 2);
    grid->addWidget(captionLabel(this, tr("Current Progress:"), "currentProgressCaption"), 2, 0);
    grid->addWidget(m_currentBar, 2, 1);
    grid->addWidget(m_currentPercent, 2, 2);
    grid->addWidget(captionLabel(this, tr("Total Progress:"), "totalProgressCaption"), 3, 0);
    grid->addWidget(m_totalBar, 3, 1);
    grid->addWidget(m_totalPercent, 3, 2);
    grid->setColumnStretch(1, 1);
}

void ProgressPanel::reset()
{
    m_convertingFile->clear();
    m_elapsed->clear();
    m_remaining->setText(QStringLiteral("--:--:--"));
    setProgress(0, 0);
}

void ProgressPanel::setConvertingFile(const QString &fileName)
{
    m_convertingFile->setText(fileName);
}

void ProgressPanel::setElapsedText(const QString &text)
{
    m_elapsed->setText(text);
}

void ProgressPanel::setRemainingText(const QString &text)
{
    m_remaining->setText(text);
}

void ProgressPanel::setProgress(int currentPercent, int totalPercent)
{
    // The bars clamp; the labels show what the bars hold.
    m_currentBar->setValue(currentPercent);
    m_totalBar->setValue(totalPercent);
    m_currentPercent->setText(percentText(m_currentBar->value()));
    m_totalPercent->setText(percentText(m_totalBar->value()));
}

QString ProgressPanel::convertingFile() const
{
    return m_convertingFile->text();
}

QString ProgressPanel::elapsedText() const
{
    return m_elapsed->text();
}

QString ProgressPanel::remainingText() const
{
    return m_remaining->text();
}

int ProgressPanel::currentPercent() const
{
    return m_currentBar->value();
}

int ProgressPanel::totalPercent() const
{
    return m_totalBar->value();
}

QString ProgressPanel::currentPercentText() const
{
    return m_currentPercent->text();
}

QString ProgressPanel::totalPercentText() const
{
    return m_totalPercent->text();
}
