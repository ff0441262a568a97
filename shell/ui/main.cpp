#include "platform/AppPaths.h"
#include "platform/ui/ErrorDisplay.h"
#include "shell/ui/Main.h"

int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    KelvaneApplication::setApplicationName(QStringLiteral("Kelvane"));
    KelvaneApplication::setApplicationDisplayName(QStringLiteral("Kelvane"));

    QStringList inputs = KelvaneApplication::arguments();
    inputs.removeFirst();

    TMainForm mainForm(AppDir(), inputs);
    mainForm.show();
    return KelvaneApplication::exec();
}
