/*
 * Turns the command-line arguments into CliOptions and supplies the help text. parseCliOptions()
 * walks the arguments once. Plain names become inputs, "--" makes every later argument an input,
 * and a long option takes its value after "=" or from the next argument, as takesValue() decides.
 * Times for --start and --end go through cliTimeToSeconds(). The checks that need the whole line
 * run after the walk, and the first error ends parsing with a sentence naming the argument.
 */
#include "cli/CliOptions.h"

#include "engine/TimeText.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The options that take a value; the next argument is the value, or the text
// after "=" in "--option=value".
bool takesValue(const QString &name)
{
    // Only these names take a value; any other option written with "=value", e.g. "--json=1", is
    // refused.
    static const QStringList names{QStringLiteral("profile"), QStringLiteral("set"),   QStringLiteral("output"),
                                   QStringLiteral("jobs"),    QStringLiteral("start"), QStringLiteral("end"),
                                   QStringLiteral("show-profile")};
    return names.contains(name);
}

Result<double> timeValue(const QString &option, const QString &text)
{
    const double seconds = cliTimeToSeconds(text);
    // A negative result is cliTimeToSeconds' mark for a bad time, so "0" passes, but "-5" and
    // "abc" fail.
    if (seconds < 0)
        return Failure{QCoreApplication::translate("CliOptions", "--%1 takes a time in seconds or as H:M:S, not \"%2\".").arg(option, text)};
    return seconds;
}

} // namespace

double cliTimeToSeconds(const QString &text)
{
    // Any colon sends the text to the H:M:S reader, e.g. "0:01:30" becomes 90, and that reader's
    // result is returned as it is.
    if (text.contains(QLatin1Char(':')))
        return timeTextToSeconds(text);
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // toDouble takes "inf", "nan" and exponents; a time is a plain number.
    if (!ok || !std::isfinite(seconds) || seconds < 0 || text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return -1;
    return seconds;
}

Result<CliOptions> parseCliOptions(const QStringList &arguments)
{
    CliOptions options;
    bool onlyInputs = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A lone "-" and anything not starting with "-" are inputs, as is every argument after
        // "--".
        if (onlyInputs || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            options.inputs << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            onlyInputs = true;
            continue;
        }
        // Of the single-dash forms, only "-h" is known.
        if (!argument.startsWith(QLatin1String("--"))) {
            if (argument == QLatin1String("-h")) {
                options.action = CliOptions::Action::Help;
                continue;
            }
            return Failure{QCoreApplication::translate("CliOptions", "Unknown option \"%1\". See kelvane-cli --help.").arg(argument)};
        }
        QString name = argument.mid(2);
        QString value;
        bool hasValue = false;
        // The first "=" splits name and value, so "--set=a=b" gives the name "set" and the value
        // "a=b".
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
            hasValue = true;
        }
        if (takesValue(name)) {
            if (!hasValue) {
                if (i + 1 >= arguments.size())
                    return Failure{QCoreApplication::translate("CliOptions", "--%1 needs a value.").arg(name)};
                // Without "=", the next argument is the value even when it starts with "-", e.g.
                // "--profile --json" names a profile "--json".
                value = arguments.at(++i);
            }
        } else if (hasValue) {
            return Failure{QCoreApplication::translate("CliOptions", "--%1 takes no value.").arg(name)};
        }

        // A repeated option keeps its last value; --set is the only one whose values add up.
        if (name == QLatin1String("profile")) {
            options.profile = value;
        } else if (name == QLatin1String("set")) {
            const qsizetype equals = value.indexOf(QLatin1Char('='));
            // equals <= 0 refuses both a missing "=" and an empty parameter, as in "=x"; an empty
            // choice, as in "A=", is kept.
            if (equals <= 0)
                return Failure{QCoreApplication::translate("CliOptions", "--set takes \"PARAMETER=CHOICE\", not \"%1\".").arg(value)};
            // Both sides are trimmed, so "Size = 720" becomes ("Size", "720").
            options.choices.append({value.left(equals).trimmed(), value.mid(equals + 1).trimmed()});
        } else if (name == QLatin1String("output")) {
            if (value.isEmpty())
                return Failure{QCoreApplication::translate("CliOptions", "--output needs a folder.")};
            options.outputDir = value;
        } else if (name == QLatin1String("mkdir")) {
            options.makeOutputDir = true;
        } else if (name == QLatin1String("jobs")) {
            bool ok = false;
            const int jobs = value.toInt(&ok);
            // toInt fails on fractions and trailing text, so "2.5" and "2x" are refused, as are 0
            // and negative numbers.
            if (!ok || jobs < 1)
                return Failure{QCoreApplication::translate("CliOptions", "--jobs takes a whole number from 1, not \"%1\".").arg(value)};
            options.jobs = jobs;
        } else if (name == QLatin1String("start")) {
            const Result<double> seconds = timeValue(name, value);
            if (!seconds)
                return Failure{seconds.reason()};
            options.startSec = *seconds;
        } else if (name == QLatin1String("end")) {
            const Result<double> seconds = timeValue(name, value);
            if (!seconds)
                return Failure{seconds.reason()};
            options.endSec = *seconds;
        } else if (name == QLatin1String("overwrite")) {
            // --overwrite and --rename write the same field, so whichever comes last wins.
            options.overwrite = true;
        } else if (name == QLatin1String("rename")) {
            options.overwrite = false;
        } else if (name == QLatin1String("json")) {
            options.json = true;
        } else if (name == QLatin1String("print-commands")) {
            options.action = CliOptions::Action::PrintCommands;
        } else if (name == QLatin1String("list-profiles")) {
            options.action = CliOptions::Action::ListProfiles;
        } else if (name == QLatin1String("show-profile")) {
            options.action = CliOptions::Action::ShowProfile;
            options.shownProfile = value;
        } else if (name == QLatin1String("help")) {
            options.action = CliOptions::Action::Help;
        } else if (name == QLatin1String("version")) {
            options.action = CliOptions::Action::Version;
        } else {
            // The message quotes the whole argument, including any "=value".
            return Failure{QCoreApplication::translate("CliOptions", "Unknown option \"%1\". See kelvane-cli --help.").arg(argument)};
        }
    }

    // The order check waits until every argument is read, so --end may come before --start; equal
    // times are refused as well.
    if (options.startSec && options.endSec && *options.endSec <= *options.startSec)
        return Failure{QCoreApplication::translate("CliOptions", "--end must come after --start.")};
    const bool converts =
        options.action == CliOptions::Action::Convert || options.action == CliOptions::Action::PrintCommands;
    // Only the actions that convert need inputs; --help, --version and the profile listings pass
    // with none.
    if (converts && options.inputs.isEmpty())
        return Failure{QCoreApplication::translate("CliOptions", "Nothing to convert: name files, folders or list files. See kelvane-cli --help.")};
    return options;
}

QString cliHelpText()
{
    // The exit codes listed here are those that CliConversion and the usage errors produce.
    return QCoreApplication::translate("CliOptions", "Usage: kelvane-cli [options] FILE|FOLDER|LIST.tmp...\n"
              "Converts the files with a Kelvane profile and exits: 0 when every task completed,\n"
              "1 when any failed or completed with warnings, 2 on a usage error, 130 when interrupted.\n"
              "\n"
              "  --profile NAME        the profile (default: the one the window last used)\n"
              "  --set \"PARAMETER=CHOICE\"\n"
              "                        a parameter's choice, by caption; may be repeated\n"
              "  --output DIR          the output folder (default: the window's)\n"
              "  --mkdir               make the output folder when it does not exist\n"
              "  --jobs N              conversions at once\n"
              "  --start T, --end T    convert this range of every file (seconds or H:M:S)\n"
              "  --overwrite           replace existing outputs\n"
              "  --rename              number the output instead of replacing one\n"
              "  --json                one JSON object per event on standard output\n"
              "  --print-commands      print each task's encoder command and convert nothing\n"
              "  --list-profiles       the profiles' names\n"
              "  --show-profile NAME   a profile's parameters and their choices\n"
              "  --help, --version\n");
}
