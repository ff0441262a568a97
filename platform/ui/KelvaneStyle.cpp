/*
 * Sets the program's name, resources and look in one call. applyKelvaneStyle loads the icons,
 * switches to Fusion if it exists, sets a fixed light palette and a header style sheet, and asks
 * for Qt's own dialogs. It also sets the window icon and the desktop file name. The error boxes of
 * UserMessage::error take their caption from the application name set here.
 */
#include "platform/ui/KelvaneStyle.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initAppQrc()
{
    Q_INIT_RESOURCE(app);
}

void initKelvaneResources()
{
    // The static local's initializer runs only on the first call, so the resources are registered
    // once, however often this is called.
    static const bool done = [] {
        initAppQrc();
        return true;
    }();
    Q_UNUSED(done);
}

QIcon programIcon()
{
    initKelvaneResources();
    QIcon icon;
    // Fixed PNG sizes for small icons; the SVG added after them serves any other size.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/app/kelvane-%1.png").arg(size), QSize(size, size));
    icon.addFile(QStringLiteral(":/icons/app/kelvane.svg"));
    return icon;
}

namespace {

// A light palette of fixed colours, so that the program looks the same
// whatever colour scheme the desktop uses.
QPalette kelvanePalette()
{
    const QColor window(240, 240, 240);
    const QColor base(255, 255, 255);
    const QColor text(0, 0, 0);
    const QColor disabledText(150, 150, 150);
    const QColor highlight(49, 106, 197);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(246, 246, 246));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Mid, QColor(160, 160, 160));
    p.setColor(QPalette::Dark, QColor(160, 160, 160));
    p.setColor(QPalette::Shadow, QColor(105, 105, 105));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0, 84, 166));
    p.setColor(QPalette::LinkVisited, QColor(110, 60, 160));

    // Disabled text of all three kinds turns grey, and a disabled field loses its white
    // background.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(190, 190, 190));
    // The selection keeps its active colours in windows that do not have focus.
    p.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    return p;
}

// Header sections drawn with the same background as HeaderColour, with lines on their right and
// bottom edges only.
const char *const StyleSheet = R"(
QHeaderView::section {
    background-color: rgb(243, 243, 243);
    color: black;
    border: none;
    border-right: 1px solid rgb(213, 213, 213);
    border-bottom: 1px solid rgb(213, 213, 213);
    padding: 0px 4px;
}
QHeaderView::section:disabled {
    color: rgb(150, 150, 150);
}
)";

} // namespace

void applyKelvaneStyle(QApplication &app)
{
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    // No display name: the window system would append it to every caption,
    // and the main window's caption must read exactly as the program sets it.
    initKelvaneResources();
    // create returns null when Fusion is not available; the default style then stays.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // The palette is set before the style sheet, which overrides it only for header sections.
    QApplication::setPalette(kelvanePalette());
    app.setStyleSheet(QString::fromLatin1(StyleSheet));
    // The desktop's own dialogs would ignore our style; Qt's take it.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    QApplication::setWindowIcon(programIcon());
    // Lets the desktop match the program's windows to its desktop entry "kelvane".
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvane"));
}
