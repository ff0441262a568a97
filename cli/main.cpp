// kelvane-cli: the window's conversions without a window, for scripts, ssh
// sessions and machines with no desktop.
#include "cli/CliConversion.h"
#include "cli/CliOptions.h"
#include "cli/ConsoleText.h"
#include "cli/InterruptWatch.h"
#include "cli/JsonReport.h"
#include "cli/LineReport.h"
#include "cli/ProfileChoices.h"
#include "cli/TerminalReport.h"
#include "platform/AppLayout.h"
#include "platform/Translations.h"
#include "profiles/ProfileFiles.h"
#include "shell/ProgramVersion.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

namespace {

// Usage problems go to stderr with the program's name in front and end with exit code 2.
int usageError(const QString &text)
{
    writeConsole(stderr, QStringLiteral("kelvane-cli: ") + text + QLatin1Char('\n'));
    return 2;
}

std::unique_ptr<CliReport> reportFor(const CliOptions &options)
{
    // --json wins; otherwise the redrawn report is chosen only when stdout is a terminal, and
    // plain lines when it is a file or a pipe.
    if (options.json)
        return std::make_unique<JsonReport>(stdout);
    if (::isatty(STDOUT_FILENO))
        return std::make_unique<TerminalReport>(stdout);
    return std::make_unique<LineReport>(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelvane"));
    const AppLayout layout = AppLayout::forRunningProgram();
    Translations translations;
    // Translations are installed before anything is translated, so the messages from option
    // parsing are already in the user's language.
    translations.install(QLocale::system(), Translations::searchFolders(layout.programDir));

    // From the bytes, as the window takes them: a name that is not valid
    // UTF-8 would come back from the decoded arguments as another name.
    QStringList arguments;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    const Result<CliOptions> parsed = parseCliOptions(arguments);
    if (!parsed)
        return usageError(parsed.reason());
    const CliOptions &options = *parsed;

    // Help, version and the profile actions answer at once and return, without preparing user data
    // or starting the event loop.
    switch (options.action) {
    case CliOptions::Action::Help:
        writeConsole(stdout, cliHelpText());
        return 0;
    case CliOptions::Action::Version:
        writeConsole(stdout, QStringLiteral("kelvane-cli %1\n").arg(programVersion()));
        return 0;
    case CliOptions::Action::ListProfiles:
        for (const QString &name : listProfileNames(layout))
            writeConsole(stdout, name + QLatin1Char('\n'));
        return 0;
    case CliOptions::Action::ShowProfile: {
        // Using the same path as a conversion with no choices, so an unknown or unreadable profile
        // fails with the same sentence.
        const Result<Profile> profile = profileWithChoices(layout, options.shownProfile, {});
        if (!profile)
            return usageError(profile.reason());
        // Prints the name as the layout spells it; the lookup has just succeeded inside
        // profileWithChoices.
        writeConsole(stdout, describeProfile(findProfileName(layout, options.shownProfile), *profile));
        return 0;
    }
    case CliOptions::Action::Convert:
    case CliOptions::Action::PrintCommands:
        break;
    }

    // Only a conversion or a command listing reaches this point.
    layout.prepareUserData();
    InterruptWatch interrupts;
    CliConversion conversion(layout, options, reportFor(options));
    // A SIGINT or SIGTERM reaches the conversion as a call to interrupt() on the event loop, not
    // inside the signal handler.
    QObject::connect(&interrupts, &InterruptWatch::interrupted, &conversion, &CliConversion::interrupt);
    // The conversion's exit code becomes the value exec() returns, and so the process's exit
    // status.
    QObject::connect(&conversion, &CliConversion::finished, &app, [](int exitCode) { QCoreApplication::exit(exitCode); });
    // Started before exec(); the work itself proceeds as the event loop delivers its events.
    conversion.start();
    return QCoreApplication::exec();
}
