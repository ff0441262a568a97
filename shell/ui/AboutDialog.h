#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

// The About box: program name, version, the web and support links and the
// icon. Shown without blocking; the main window is disabled while it is
// visible and enabled again when it closes, however it closes.
//
// It is not a child of the main window (disabling a parent disables its
// dialogs too, which would lock the box itself); it deletes itself when the
// main window is destroyed.
class AboutDialog final : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(const QString &programVersion, QWidget *mainWindow);

    void setVisible(bool visible) override;

    static QString webLink();
    static QString supportLink();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};
