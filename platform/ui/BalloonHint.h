#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QTimer;

// A small tooltip-like balloon: an information icon, a bold title and a line
// of text, shown near a point of the screen. It never takes the keyboard or
// blocks anything; it goes away by itself after a few seconds, at the next
// mouse press or key press anywhere, or when clicked. One balloon can be
// shown again and again with new texts.
class BalloonHint final : public QFrame
{
    Q_OBJECT
public:
    // How long a balloon stays when nothing else hides it.
    static constexpr int ShowMs = 5000;

    // The parent only ties the balloon's lifetime to a window; the balloon is
    // a window of its own.
    explicit BalloonHint(QWidget *parent = nullptr);

    // Shows the balloon with its top-left corner just below and right of
    // globalPos, kept inside that screen.
    void showAt(const QPoint &globalPos, const QString &title, const QString &text);

    QString title() const;
    QString text() const;
    // Whether the information icon is drawn.
    bool hasIcon() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_text;
    QTimer *m_timer;
};
