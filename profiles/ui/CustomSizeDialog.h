#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class ValueListEditor;

// Asks for the width and height of the output frames when the user chooses
// "Custom Size" for a "Video Size" row (the main window's, or the settings
// dialog's). Shown without a loop of its own, modal to the window that owns
// the row, which takes no input while it is up. OK refuses a width or height that is not an even
// number greater than 0, and otherwise writes the size into the row as
// width + "x" + height; any other close puts "Original Size" back. The typed
// texts stay for the next showing.
class CustomSizeDialog final : public QDialog
{
    Q_OBJECT
public:
    // mainWindow: the window the dialog is modal to, and its parent.
    // videoEditor: the editor whose "Video Size" row receives the size.
    CustomSizeDialog(QWidget *mainWindow, ValueListEditor *videoEditor);

    QLineEdit *widthEdit() const { return m_widthEdit; }
    QLineEdit *heightEdit() const { return m_heightEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

private:
    void acceptSize();
    void restoreAfterClose();
    void showRefusal(const QString &text, const QString &title, QLineEdit *offending);

    ValueListEditor *m_videoEditor;
    QLineEdit *m_widthEdit;
    QLineEdit *m_heightEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

// Shows dialog whenever videoEditor changes while its current row is
// "Video Size" and that row's value is "Custom Size".
void installVideoSizeWatch(ValueListEditor *videoEditor, CustomSizeDialog *dialog);
