#include "platform/AppPaths.h"
#include "platform/LogindPowerOff.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/KelvaneStyle.h"
#include "platform/ui/MediaBackend.h"
#include "shell/ui/Main.h"
#include "shell/ui/MainSessionEnd.h"

int main(int argc, char **argv)
{
    PreferGStreamerBackend();
    KelvaneApplication app(argc, argv);
    ApplyKelvaneStyle(app);

    QStringList inputs = KelvaneApplication::arguments();
    inputs.removeFirst();

    // Declared before the window, which uses it until it is gone.
    LogindPowerOff powerOff;
    TMainForm mainForm(appDirectory(), inputs);
    mainForm.SetPowerOff(&powerOff);
    // The end of the session closes the window as the user would, preferences
    // stored; the program ends even when a message is still showing.
    WatchSessionEnd(&mainForm, [&mainForm] {
        mainForm.close();
        KelvaneApplication::quit();
    });
    mainForm.show();
    return KelvaneApplication::exec();
}
