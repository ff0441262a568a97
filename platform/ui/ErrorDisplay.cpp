/*
 * Shows error texts in non-blocking message boxes and holds the application object.
 */
#include "platform/ui/ErrorDisplay.h"

#include "platform/ui/UserMessage.h"

#include <QCoreApplication>
#include <QMessageBox>

QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

void showErrorMessage(const QString &text, QWidget *parent)
{
    // The box deletes itself when closed; its pointer is used here only.
    QMessageBox *box = UserMessage::error(parent, text, {.objectName = QStringLiteral("errorDisplay")});
    box->setAccessibleName(text);
}

KelvaneApplication::KelvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}
