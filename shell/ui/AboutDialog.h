#pragma once

#include <QDialog>
#include <QString>

// The About box: program name, version, the web and support links and the
// icon. Shown without a loop of its own, modal to the main window, which
// takes no input until the box closes, however it closes. A child of the main
// window, it goes with it.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const QString &programVersion, QWidget *mainWindow);

    static QString webLink();
    static QString supportLink();

protected:
    void showEvent(QShowEvent *event) override;
};
