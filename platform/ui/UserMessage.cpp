/*
 * Message boxes that are opened without a nested event loop and delete themselves when closed.
 * show, tell, warn and error give an OK box, and ask gives a Yes/No box. The answer comes back
 * through callbacks, which runGuarded runs so that an exception in them becomes an error box.
 * Callers must not keep the returned pointer past the box's closing.
 */
#include "platform/ui/UserMessage.h"

#include "platform/ui/ErrorDisplay.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

namespace UserMessage {

namespace {

QMessageBox *makeBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
                     QMessageBox::StandardButtons buttons, const QString &objectName, Qt::TextFormat textFormat)
{
    auto *box = new QMessageBox(icon, caption, text, buttons, parent);
    box->setObjectName(objectName);
    box->setTextFormat(textFormat);
    // The box is freed once closed, so a returned pointer is valid only until then.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

} // namespace

QMessageBox *show(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
                  Options options)
{
    QMessageBox *box = makeBox(parent, icon, caption, text, QMessageBox::Ok, options.objectName, options.textFormat);
    if (options.dismissed) {
        // The box is the connection's context, so the callback goes away with the box; dismissed
        // runs on any way of closing.
        QObject::connect(box, &QMessageBox::finished, box, [parent, dismissed = std::move(options.dismissed)](int) {
            runGuarded(dismissed, parent);
        });
    }
    // open() returns at once; the caller goes on while the box is shown.
    box->open();
    return box;
}

QMessageBox *tell(QWidget *parent, const QString &caption, const QString &text, Options options)
{
    return show(parent, QMessageBox::Information, caption, text, std::move(options));
}

QMessageBox *warn(QWidget *parent, const QString &caption, const QString &text, Options options)
{
    return show(parent, QMessageBox::Warning, caption, text, std::move(options));
}

QMessageBox *error(QWidget *parent, const QString &text, Options options)
{
    // The caption is the application name, which applyKelvaneStyle sets.
    return show(parent, QMessageBox::Critical, QApplication::applicationName(), text, std::move(options));
}

QMessageBox *ask(QWidget *parent, const QString &caption, const QString &text, std::function<void()> answeredYes,
                 Question question)
{
    QMessageBox *box = makeBox(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                               question.objectName, question.textFormat);
    // NoButton leaves Qt's own choice of default.
    if (question.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(question.defaultButton);
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, parent, yes = std::move(answeredYes), no = std::move(question.answeredNo)](int) {
                         // Anything other than the Yes button counts as no, so at most one of the
                         // two callbacks runs, and only if it is set.
                         const bool agreed = box->standardButton(box->clickedButton()) == QMessageBox::Yes;
                         if (agreed && yes)
                             runGuarded(yes, parent);
                         else if (!agreed && no)
                             runGuarded(no, parent);
                     });
    box->open();
    return box;
}

} // namespace UserMessage
