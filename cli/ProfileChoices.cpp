/*
 * Looks up a profile by name without regard to case, loads it, and refuses a profile that failed
 * to load or carries a fault. Every parameter's stored text is then gathered into a map keyed by
 * its lowercased name. Each choice the user gave is checked against the parameter it names and may
 * replace that text. Once all choices pass, the map is written back through setTexts.
 * describeProfile prints only the parameters the user may change.
 */
#include "cli/ProfileChoices.h"

#include "platform/AppLayout.h"
#include "profiles/ProfileFiles.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>

namespace {

bool sameName(const QString &a, const QString &b)
{
    // Qt's case-insensitive comparison, used both for profile names and for parameter names.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QStringList captions(const ProfileParameter &parameter)
{
    QStringList list;
    for (const ProfileChoice &choice : parameter.choices)
        list << choice.caption;
    return list;
}

QString quotedList(const QStringList &items)
{
    QStringList quoted;
    for (const QString &item : items)
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    return quoted.join(QStringLiteral(", "));
}

// What a user may change: shown in the editors, not read-only, listed once.
bool isChangeable(const ProfileParameter &parameter)
{
    return !parameter.readOnly && !parameter.repeated && !parameter.name.isEmpty();
}

// A size typed in place of a "Custom Size" choice.
bool isFrameSize(const QString &text)
{
    // One to five digits with no leading zero on each side, each at most 16384: "640x360" passes,
    // "0x360" fails the pattern and "20000x100" fails the limit.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.captured(1).toInt() <= 16384 && match.captured(2).toInt() <= 16384;
}

Result<QString> choiceText(const ProfileParameter &parameter, const QString &wanted)
{
    // A parameter without a pick list takes any text exactly as typed.
    if (!parameter.pickList)
        return wanted;
    const qsizetype index = parameter.choiceIndex(wanted);
    if (index >= 0)
        return parameter.choices.at(index).caption;
    // A typed size is taken only when the parameter offers a "Custom Size" choice, and then it is
    // stored as typed.
    const bool takesSize = parameter.choiceIndex(QStringLiteral("Custom Size")) >= 0;
    if (takesSize && isFrameSize(wanted))
        return wanted;
    QString text = QCoreApplication::translate("ProfileChoices", "\"%1\" is not a choice of \"%2\". The choices are: %3.")
                       .arg(wanted, parameter.name, quotedList(captions(parameter)));
    if (takesSize)
        text += QLatin1Char(' ') + QCoreApplication::translate("ProfileChoices", "A size such as \"640x360\" is taken as well.");
    return Failure{text};
}

} // namespace

QString findProfileName(const AppLayout &layout, const QString &name)
{
    // The first name that matches wins, and it is returned as the layout spells it.
    for (const QString &known : listProfileNames(layout)) {
        if (sameName(known, name))
            return known;
    }
    return QString();
}

Result<Profile> profileWithChoices(const AppLayout &layout, const QString &name,
                                   const QList<std::pair<QString, QString>> &choices)
{
    const QString found = findProfileName(layout, name);
    if (found.isEmpty()) {
        return Failure{QCoreApplication::translate("ProfileChoices", "There is no profile \"%1\". The profiles are: %2.")
                           .arg(name, quotedList(listProfileNames(layout)))};
    }
    // There are three outcomes: a read failure, an empty optional when the file no longer exists,
    // or the profile itself.
    Result<std::optional<Profile>> loaded = Profile::load(profileReadPath(layout, found));
    if (!loaded)
        return Failure{loaded.reason()};
    if (!*loaded)
        return Failure{QCoreApplication::translate("ProfileChoices", "The profile \"%1\" is gone.").arg(found)};
    Profile profile = std::move(**loaded);
    // A profile that loaded but reports a fault is refused whole, before any choice is looked at.
    if (!profile.fault().isEmpty())
        return Failure{profile.fault()};

    // Keyed by lowercased name, so parameters that differ only in case share one entry, and the
    // last one inserted wins.
    QHash<QString, QString> texts;
    for (const ProfileParameter &parameter : profile.parameters())
        texts.insert(parameter.name.toLower(), parameter.text);
    for (const auto &[parameterName, wanted] : choices) {
        const ProfileParameter *match = nullptr;
        QStringList changeable;
        // The changeable names are gathered only for the error message; match is the first
        // parameter with that name, whether or not it may be changed.
        for (const ProfileParameter &parameter : profile.parameters()) {
            if (isChangeable(parameter))
                changeable << parameter.name;
            if (!match && sameName(parameter.name, parameterName))
                match = &parameter;
        }
        if (!match) {
            return Failure{QCoreApplication::translate("ProfileChoices", "The profile \"%1\" has no parameter \"%2\". Its parameters are: %3.")
                               .arg(found, parameterName, quotedList(changeable))};
        }
        if (!isChangeable(*match))
            return Failure{QCoreApplication::translate("ProfileChoices", "\"%1\" is fixed in the profile \"%2\".").arg(match->name, found)};
        const Result<QString> text = choiceText(*match, wanted);
        if (!text)
            return Failure{text.reason()};
        // When the same parameter is named twice, the later choice overwrites the earlier one.
        texts.insert(match->name.toLower(), *text);
    }
    // The index is ignored, and each parameter gets the text for its lowercased name; every name
    // was put in the map above.
    profile.setTexts([&texts](int, const QString &parameterName) { return texts.value(parameterName.toLower()); });
    return profile;
}

QString describeProfile(const QString &name, const Profile &profile)
{
    QString text = QCoreApplication::translate("ProfileChoices", "Profile \"%1\" (output %2)").arg(name, profile.outputExtension()) + QLatin1Char('\n');
    for (const ProfileParameter &parameter : profile.parameters()) {
        if (!isChangeable(parameter))
            continue;
        text += QStringLiteral("  ") + parameter.name + QStringLiteral(": ") + parameter.text + QLatin1Char('\n');
        // A pick list with no choices prints no choices line, and a parameter that takes free text
        // prints "any text".
        if (parameter.pickList && !parameter.choices.isEmpty())
            text += QStringLiteral("      ") + QCoreApplication::translate("ProfileChoices", "choices: %1").arg(captions(parameter).join(QStringLiteral(", "))) +
                    QLatin1Char('\n');
        else if (!parameter.pickList)
            text += QStringLiteral("      ") + QCoreApplication::translate("ProfileChoices", "any text") + QLatin1Char('\n');
    }
    return text;
}
