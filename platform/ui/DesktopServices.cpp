#include "platform/ui/DesktopServices.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <utility>

void openWithDesktop(const QString &pathOrDir)
{
    if (pathOrDir.isEmpty())
        return;
    // A file URL, never a command line: any character in the path is safe.
    QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrDir));
}

void openWithDesktop(const QString &pathOrDir, QObject *context, std::function<void()> failed)
{
    const QPointer<QObject> guard(context);
    auto fail = [guard, failed = std::move(failed)] {
        if (guard && failed)
            failed();
    };
    const QUrl url = QUrl::fromLocalFile(pathOrDir);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (pathOrDir.isEmpty() || opener.isEmpty()) {
        // Qt's own way gives no answer beyond whether it found a way at all.
        if (pathOrDir.isEmpty() || !QDesktopServices::openUrl(url))
            QTimer::singleShot(0, context, fail);
        return;
    }
    // xdg-open says by its exit status whether anything opened the file,
    // which Qt's way does not pass on. The process has no parent: a browser
    // it started in the foreground must not end with this program.
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (exitCode != 0 || status != QProcess::NormalExit)
                             fail();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        fail();
    });
    process->start();
}
