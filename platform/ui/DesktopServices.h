#pragma once

#include <QString>

// Asks the desktop to open a file or a folder with the program the user has
// chosen for it (a folder in the file manager, the help page in the browser).
// Nothing is reported when that fails: there is nothing the user can do here.
void openWithDesktop(const QString &pathOrDir);
