#include "platform/ui/ErrorDisplay.h"

#include <QCoreApplication>
#include <QMessageBox>

QString ErrorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

void ShowErrorMessage(const QString &text, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("errorDisplay"));
    box->setAccessibleName(text);
    box->open();
}

KelvaneApplication::KelvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}
