#include "platform/AppPaths.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/LogindPowerOff.h"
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

    QStringList inputs = KelvaneApplication::arguments();
    inputs.removeFirst();

    // Declared before the window, which uses them until it is gone.
    LogindPowerOff powerOff;
    DbusDesktopNotifier desktop;
    MainWindow window(appDirectory(), inputs);
    window.setPowerOff(&powerOff);
    window.setDesktopNotifier(&desktop);
    // The end of the session closes the window as the user would, preferences
    // stored, a running batch stopped without asking; the program ends even
    // when a message is still showing.
    WatchSessionEnd(&window, [&window] {
        window.closeForSessionEnd();
        KelvaneApplication::quit();
    });
    window.show();
    return KelvaneApplication::exec();
}
