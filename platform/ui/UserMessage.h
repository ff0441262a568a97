#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// Every message box of the program comes from here, so that they all behave
// alike: modal to the parent's window, shown with open() and never a loop of
// their own, deleted once closed, their text shown as it is unless the
// caller asks for markup. Each function returns the box, already open; the
// caller may keep a QPointer to it but need not.
namespace UserMessage {

struct Options
{
    // The box's object name, so that tests and tools can find it.
    QString objectName;
    // Texts hold file names and the user's typing, which are never markup.
    Qt::TextFormat textFormat = Qt::PlainText;
    // Runs once the box has closed, however it was closed.
    std::function<void()> dismissed;
};

// A statement with an icon of the caller's choice (NoIcon for none).
QMessageBox *show(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
                  Options options = {});
// Information, warning and error: one OK button.
QMessageBox *tell(QWidget *parent, const QString &caption, const QString &text, Options options = {});
QMessageBox *warn(QWidget *parent, const QString &caption, const QString &text, Options options = {});
// Captioned with the program's name.
QMessageBox *error(QWidget *parent, const QString &text, Options options = {});

struct Question
{
    QString objectName;
    Qt::TextFormat textFormat = Qt::PlainText;
    // The button Enter presses; NoButton leaves the choice to the box.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Runs for any answer but Yes: No, Escape or closing the box.
    std::function<void()> answeredNo;
};

// A Yes/No question; answeredYes runs once the user has chosen Yes.
QMessageBox *ask(QWidget *parent, const QString &caption, const QString &text, std::function<void()> answeredYes,
                 Question question = {});

} // namespace UserMessage
