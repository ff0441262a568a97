/*
 * Turns the chosen path into the program's form and asks for folders with a Qt folder-only dialog.
 */
#include "platform/ui/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString folderPickerResult(const QString &chosenPath)
{
    QString path = QDir::fromNativeSeparators(chosenPath);
    // Keeps the root: "/" stays "/", while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void browseForFolder(QWidget *owner, const QString &title, const QString &initialFolder,
                     std::function<void(const QString &path)> onChosen)
{
    // An empty start leaves the dialog at its own default folder.
    const QString start = QFileInfo(initialFolder).isDir() ? initialFolder : QString();
    auto *dialog = new QFileDialog(owner, title, start);
    dialog->setObjectName(QStringLiteral("folderPicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // Without an owner, the dialog blocks the whole program instead of one window.
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [onChosen = std::move(onChosen)](const QString &file) {
                         // An empty selection is dropped, so onChosen never runs with an empty
                         // path.
                         if (!file.isEmpty() && onChosen)
                             onChosen(folderPickerResult(file));
                     });
    dialog->open();
}
