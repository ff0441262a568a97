/*
 * Builds the fold bar: a fixed-height strip in the palette's Dark colour, a bold caption label
 * spanning it, and a small tool button placed by hand over the caption's leading blanks. Button
 * clicks go out as foldClicked and double-clicks on the bar as doubleClicked.
 */
#include "profiles/ui/FoldHeader.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

FoldHeader::FoldHeader(const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(BarHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(8);
    // The leading blanks leave room for the button, which sits from x 5 to 17.
    m_caption = new QLabel(QStringLiteral("      ") + caption, this);
    m_caption->setFont(bold);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_caption);

    QFont buttonFont = font();
    buttonFont.setBold(true);
    buttonFont.setPixelSize(16);
    m_button = new QToolButton(this);
    m_button->setFont(buttonFont);
    m_button->setText(QStringLiteral("-"));
    // Being outside the layout, the button keeps this geometry; raise keeps it drawn above the
    // label stretched across the bar.
    m_button->setGeometry(5, 3, 12, 12);
    m_button->setFocusPolicy(Qt::NoFocus);
    QPalette buttonPal = m_button->palette();
    buttonPal.setColor(QPalette::ButtonText, Qt::black);
    m_button->setPalette(buttonPal);
    m_button->raise();

    connect(m_button, &QToolButton::clicked, this, &FoldHeader::foldClicked);
}

QString FoldHeader::caption() const
{
    return m_caption->text();
}

void FoldHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepted so the double-click does not also reach the parent.
    event->accept();
    emit doubleClicked();
}
