#include "platform/ui/DesktopServices.h"

#include <QDesktopServices>
#include <QUrl>

void openWithDesktop(const QString &pathOrDir)
{
    if (pathOrDir.isEmpty())
        return;
    // A file URL, never a command line: any character in the path is safe.
    QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrDir));
}
