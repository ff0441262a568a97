#pragma once

// For widget tests: the error display's message box, when one is showing.
// Header-only, so the core test support stays free of widgets.

#include <QApplication>
#include <QMessageBox>

namespace TestSupport {

inline QMessageBox *ShownError()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()
            && box->objectName() == QLatin1String("errorDisplay"))
            return box;
    }
    return nullptr;
}

} // namespace TestSupport
