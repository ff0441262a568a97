#pragma once

#include <QDialog>
#include <QString>

// The About box: program name, version, the links to the project's web page
// and to the user's guide shipped with the program, and the icon. Shown without a loop of its own, modal to the main window, which
// takes no input until the box closes, however it closes. A child of the main
// window, it goes with it.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    // helpFile: the shipped user's guide (KelvaneHelp.html).
    AboutDialog(const QString &programVersion, QWidget *mainWindow, const QString &helpFile = QString());

    // The project's web page.
    static QString webLink();
    // The user's guide, as a file URL.
    QString supportLink() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_helpFile;
};
