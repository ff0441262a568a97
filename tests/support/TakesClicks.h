#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace TestSupport {

// Whether a click on widget reaches it the way a user's does, through the
// window system: not while a modal window is up over widget's window, nor
// while widget is disabled. widget must be shown, and be the innermost
// widget at its centre.
inline bool TakesClicks(QWidget *widget)
{
    class PressCounter final : public QObject
    {
    public:
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++presses;
            return false;
        }
    } counter;
    widget->installEventFilter(&counter);
    // The click may close a window that deletes itself on close.
    const QPointer<QWidget> clicked(widget);
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
    if (clicked)
        clicked->removeEventFilter(&counter);
    return counter.presses > 0;
}

} // namespace TestSupport
