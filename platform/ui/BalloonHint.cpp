/*
 * Shows a frameless tooltip window with an icon, a bold title and a text in a grid. showAt fills
 * the labels, sizes the window, places it within the screen's free area, installs an
 * application-wide event filter and starts a single-shot timer. Every way of hiding it (the timer,
 * a press or key anywhere, the application losing focus, a click on the balloon) ends in
 * hideEvent, which removes the filter and stops the timer. The filter is therefore installed only
 * while the balloon is shown.
 */
#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

// Leaves the pointer's own tip uncovered.
const QPoint PointerGap(4, 18);

} // namespace

BalloonHint::BalloonHint(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_icon(new QLabel(this)), m_title(new QLabel(this)), m_text(new QLabel(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("balloonHint"));
    // Together with Qt::WindowDoesNotAcceptFocus this keeps the keyboard focus in the window the
    // user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);

    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_icon->setObjectName(QStringLiteral("hintIconLabel"));
    m_icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(iconSize, iconSize));
    m_title->setObjectName(QStringLiteral("hintTitleLabel"));
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_text->setObjectName(QStringLiteral("hintTextLabel"));
    m_text->setTextFormat(Qt::PlainText);
    // The labels get the same tooltip text role as the frame, so their text matches the tooltip
    // background the frame fills.
    for (QLabel *label : {m_title, m_text})
        label->setForegroundRole(QPalette::ToolTipText);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 10, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(m_icon, 0, 0, Qt::AlignTop);
    grid->addWidget(m_title, 0, 1);
    grid->addWidget(m_text, 1, 1);

    m_timer->setSingleShot(true);
    m_timer->setInterval(ShowMs);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonHint::showAt(const QPoint &globalPos, const QString &title, const QString &text)
{
    m_title->setText(title);
    m_text->setText(text);
    // Resizes to the new texts first, so that size() below is the size that must fit on the
    // screen.
    adjustSize();

    // The balloon starts below and right of the pointer: a pointer at (100, 200) puts its top-left
    // corner at (104, 218).
    QRect frame(globalPos + PointerGap, size());
    // screenAt gives null for a point outside every screen; the balloon is then placed without
    // being kept inside.
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        if (frame.right() > area.right())
            frame.moveRight(area.right());
        // A balloon that would run off the bottom flips above the pointer, its bottom 2 pixels
        // over it: with the pointer at y 1070 it ends at 1068.
        if (frame.bottom() > area.bottom())
            frame.moveBottom(globalPos.y() - 2);
        // Left and top are checked after right and bottom, so a balloon larger than the area keeps
        // its left and top edges visible.
        if (frame.left() < area.left())
            frame.moveLeft(area.left());
        if (frame.top() < area.top())
            frame.moveTop(area.top());
    }
    move(frame.topLeft());

    // Installed while the press that asked for the balloon is being
    // delivered, so only later presses take it away.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    show();
    raise();
    // start() restarts a running timer, so each showAt gets the full ShowMs again.
    m_timer->start();
}

QString BalloonHint::title() const
{
    return m_title->text();
}

QString BalloonHint::text() const
{
    return m_text->text();
}

bool BalloonHint::hasIcon() const
{
    // The style may have no information icon; the pixmap is then null and this is false.
    return !m_icon->pixmap().isNull();
}

bool BalloonHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ApplicationDeactivate:
        hide();
        break;
    default:
        break;
    }
    // The event is not consumed: the press or key that hides the balloon still reaches its target.
    return QFrame::eventFilter(watched, event);
}

void BalloonHint::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    // A click on the balloon itself also hides it.
    hide();
}

void BalloonHint::hideEvent(QHideEvent *event)
{
    // Every hide passes through here, so the filter never outlives the shown balloon.
    qApp->removeEventFilter(this);
    m_timer->stop();
    QFrame::hideEvent(event);
}
