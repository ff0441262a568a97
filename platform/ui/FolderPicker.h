#pragma once

#include <QString>

#include <functional>

class QWidget;

// The folder picker's answer as the program uses it: "/" separators and no
// trailing separator, except for the root itself.
QString folderPickerResult(const QString &chosenPath);

// Asks for a folder with the title shown above the folder tree, modal to the
// owner's window but without a nested event loop: onChosen runs with the
// folder's path once the user confirms, and never when the user cancels. An
// initial folder that is not an existing directory is ignored.
void browseForFolder(QWidget *owner, const QString &title, const QString &initialFolder,
                     std::function<void(const QString &path)> onChosen);
