#include "platform/AppLayout.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/LogindPowerOff.h"
#include "platform/Translations.h"
#include "platform/ui/ErrorDisplay.h"
#include "platform/ui/KelvaneStyle.h"
#include "platform/ui/MediaBackend.h"
#include "shell/SingleInstance.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SessionEnd.h"
#include "shell/ui/TestHook.h"
#include "tasks/InputAdder.h"
#include "tasks/InputRules.h"

#include <QFile>

#include <memory>

int main(int argc, char **argv)
{
    preferGStreamerBackend();
    KelvaneApplication app(argc, argv);
    applyKelvaneStyle(app);
    const AppLayout layout = AppLayout::forRunningProgram();
    // Before any window exists: texts are translated when widgets are made.
    Translations translations;
    translations.install(QLocale::system(), Translations::searchFolders(layout.programDir));

    // From the bytes: a name that is not valid UTF-8 would come out of the
    // decoded arguments as a look-alike, which may be another file.
    QStringList inputs, notAdded;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        if (isFaithfulName(bytes))
            inputs << QFile::decodeName(bytes);
        else
            notAdded << QFile::decodeName(bytes) + QStringLiteral(" (") + unfaithfulNameText() + QLatin1Char(')');
    }

    // One copy works on one preferences file; a later start hands its files
    // to it and ends.
    SingleInstance instance(layout.preferencesFile());
    // Declared before the window, which uses them until it is gone.
    LogindPowerOff powerOff;
    DbusDesktopNotifier desktop;
    std::unique_ptr<MainWindow> window;

    QObject::connect(&instance, &SingleInstance::handedOver, &app, [&notAdded] {
        for (const QString &reason : std::as_const(notAdded))
            qWarning("Not added: %s", qUtf8Printable(reason));
        KelvaneApplication::exit(0);
    });
    QObject::connect(&instance, &SingleInstance::failed, &app, [](const QString &reason) {
        qWarning("%s", qUtf8Printable(reason));
        // The program ends once the message has been read.
        showErrorMessage(reason);
    });
    QObject::connect(&instance, &SingleInstance::becamePrimary, &app, [&] {
        layout.prepareUserData();
        window = std::make_unique<MainWindow>(layout, inputs, layout.queueFile);
        window->noteNamesNotAdded(notAdded);
        window->setPowerOff(&powerOff);
        window->setDesktopNotifier(&desktop);
        QObject::connect(&instance, &SingleInstance::argumentsReceived, window.get(),
                         [w = window.get()](const QStringList &arguments) { w->addHandedOverInputs(arguments); });
        // The end of the session closes the window as the user would,
        // preferences stored, a running batch stopped without asking; the
        // program ends even when a message is still showing.
        watchSessionEnd(window.get(), [w = window.get()] {
            w->closeForSessionEnd();
            KelvaneApplication::quit();
        });
        installTestHook(*window, qEnvironmentVariable("KELVANE_TEST_HOOK"));
        window->show();
    });
    instance.start(inputs);
    return KelvaneApplication::exec();
}
