#include "platform/AppPaths.h"
#include "platform/LogindPowerOff.h"
#include "platform/Translations.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/KelvaneStyle.h"
#include "platform/ui/MediaBackend.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SessionEnd.h"

int main(int argc, char **argv)
{
    PreferGStreamerBackend();
    KelvaneApplication app(argc, argv);
    ApplyKelvaneStyle(app);
    // Before any window exists: texts are translated when widgets are made.
    Translations translations;
    translations.install(QLocale::system(), Translations::searchFolders(appDirectory()));

    QStringList inputs = KelvaneApplication::arguments();
    inputs.removeFirst();

    // Declared before the window, which uses it until it is gone.
    LogindPowerOff powerOff;
    MainWindow window(appDirectory(), inputs);
    window.setPowerOff(&powerOff);
    // The end of the session closes the window as the user would, preferences
    // stored; the program ends even when a message is still showing.
    WatchSessionEnd(&window, [&window] {
        window.close();
        KelvaneApplication::quit();
    });
    window.show();
    return KelvaneApplication::exec();
}
