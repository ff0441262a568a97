#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks of kelvane-cli.
struct CliOptions
{
    enum class Action { Convert, PrintCommands, ListProfiles, ShowProfile, Help, Version };
    Action action = Action::Convert;

    QStringList inputs;            // files, folders and ".tmp" list files, in the order given
    QString profile;               // empty: the one the window last used
    QString shownProfile;          // --show-profile
    // "PARAMETER=CHOICE" as given, split at the first "=".
    QList<std::pair<QString, QString>> choices;
    QString outputDir;             // empty: the preferences' output folder
    bool makeOutputDir = false;
    std::optional<int> jobs;
    std::optional<double> startSec;
    std::optional<double> endSec;
    std::optional<bool> overwrite;  // none: as the preferences say
    bool json = false;
};

// Reads arguments (without the program's name). A usage error fails with a
// sentence that names the faulty argument.
Result<CliOptions> parseCliOptions(const QStringList &arguments);

// The text --help prints.
QString cliHelpText();

// A time as the command line takes it: seconds ("90", "2.5") or
// H:M:S ("0:01:30", "00:00:02.5"); -1 for anything else.
double cliTimeToSeconds(const QString &text);
