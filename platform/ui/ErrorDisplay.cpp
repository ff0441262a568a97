#include "platform/ui/ErrorDisplay.h"

#include "platform/KelvaneError.h"
#include "platform/ui/UserMessage.h"

#include <QCoreApplication>
#include <QMessageBox>

QString errorText(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const KelvaneError *>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}

void showErrorMessage(const QString &text, QWidget *parent)
{
    QMessageBox *box = UserMessage::error(parent, text, {.objectName = QStringLiteral("errorDisplay")});
    box->setAccessibleName(text);
}

KelvaneApplication::KelvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool KelvaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showErrorMessage(errorText(e), activeWindow());
    } catch (...) {
        showErrorMessage(QCoreApplication::translate("ErrorDisplay", "Unknown error"), activeWindow());
    }
    return false;
}
