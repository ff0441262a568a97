#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class ValueListEditor;

// Asks for the width and height of the output frames when the user chooses
// "Custom Size" for a "Video Size" row (the main window's, or the settings
// dialog's). Shown without a modal loop; the window that owns the row is
// disabled while it is up. OK refuses a width or height that is not an even
// number greater than 0, and otherwise writes the size into the row as
// width + "x" + height; any other close puts "Original Size" back. The typed
// texts stay for the next showing.
class TSizeForm final : public QDialog
{
    Q_OBJECT
public:
    // mainWindow: the window disabled while the dialog shows, and its parent.
    // vleVideo: the editor whose "Video Size" row receives the size.
    TSizeForm(QWidget *mainWindow, ValueListEditor *vleVideo);

    QLineEdit *edtWidth() const { return m_edtWidth; }
    QLineEdit *edtHeight() const { return m_edtHeight; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOKClick();
    void FormClose();
    void ShowInvalid(const QString &text, const QString &title, QLineEdit *offending);

    QWidget *m_mainWindow;
    ValueListEditor *m_vleVideo;
    QLineEdit *m_edtWidth;
    QLineEdit *m_edtHeight;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
};

// Shows sizeForm whenever vleVideo changes while its current row is
// "Video Size" and that row's value is "Custom Size".
void InstallVideoSizeWatch(ValueListEditor *vleVideo, TSizeForm *sizeForm);
