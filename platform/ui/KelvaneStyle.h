#pragma once

#include <QColor>
#include <QIcon>

class QApplication;

// The program's name, and one look for every window and dialog of the
// program: the Fusion style with a light palette of its own, the program
// icon, and Qt's own dialogs in place of the desktop's, so that file dialogs
// and message boxes look the same too.
void applyKelvaneStyle(QApplication &app);

// The program's icon (window icon and About box).
QIcon programIcon();

// Makes the program's own icons reachable under ":/icons/app/". The icons
// live in a static library, so they must be pulled in explicitly; calling
// this more than once is harmless.
void initKelvaneResources();

// The background of list headers.
inline constexpr QRgb HeaderColour = 0xFFF3F3F3; // RGB 243, 243, 243
