#pragma once

#include "platform/Result.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <exception>

class QWidget;

// The program's default error display: shows an error's text in a message
// box that does not block, and the program goes on.
void showErrorMessage(const QString &text, QWidget *parent = nullptr);

// Shows the reason of a failed result; true when it succeeded.
template <typename T>
bool showIfFailed(const Result<T> &result, QWidget *parent = nullptr)
{
    if (!result.ok())
        showErrorMessage(result.reason(), parent);
    return result.ok();
}

// The text of an exception: what(), read as UTF-8.
QString errorText(const std::exception &e);

// Runs f and shows any error that escapes it. For slots: an exception must
// not unwind through Qt's signal dispatch.
template <typename F>
void runGuarded(F &&f, QWidget *parent = nullptr)
{
    try {
        f();
    } catch (const std::exception &e) {
        showErrorMessage(errorText(e), parent);
    } catch (...) {
        showErrorMessage(QCoreApplication::translate("ErrorDisplay", "Unknown error"), parent);
    }
}

// The application object. Operations that can fail return their reason,
// and the caller shows it; nothing is thrown through the event loop, which
// Qt does not allow.
class KelvaneApplication final : public QApplication
{
    Q_OBJECT
public:
    KelvaneApplication(int &argc, char **argv);
};
