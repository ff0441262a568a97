#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <exception>

class QWidget;

// The program's default error display: shows an error's text in a message
// box that does not block, and the program goes on.
void showErrorMessage(const QString &text, QWidget *parent = nullptr);

// The text of an error: a KelvaneError's message, else what().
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

// The application object. An error escaping an event handler reaches
// notify(), which shows it and lets the event loop go on.
class KelvaneApplication final : public QApplication
{
    Q_OBJECT
public:
    KelvaneApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
