#pragma once

#include <QString>

#include <functional>

class QObject;

// Asks the desktop to open a file or a folder with the program the user has
// chosen for it (a folder in the file manager, the help page in the browser).
// Nothing is reported when that fails.
void openWithDesktop(const QString &pathOrDir);

// As above, and failed runs, from the event loop and only while context
// lives, when the desktop says that nothing could open it (no browser, no
// file manager, no desktop at all), so that the caller can say where the
// file is instead.
void openWithDesktop(const QString &pathOrDir, QObject *context, std::function<void()> failed);
