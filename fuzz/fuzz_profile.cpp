// A profile file, loaded, shown, saved and turned into an encoder command.
// Input: the profile's bytes, NUL, input path, NUL, output path, NUL, the
// text typed into every editable row.
#include "FuzzCheck.h"

#include "engine/EncoderArguments.h"
#include "platform/PathText.h"
#include "profiles/IniFile.h"
#include "profiles/Profile.h"
#include "profiles/ProfileArguments.h"


namespace {

// Every text the profile or the task gave, where an argument may come from.
QStringList sources(const Profile &profile, const QString &typed)
{
    QStringList all{typed};
    for (const ProfileParameter &p : profile.parameters()) {
        all << p.switchText << p.fixedValue << p.text;
        for (const ProfileChoice &c : p.choices)
            all << c.caption << c.value.value_or(QString());
    }
    return all;
}

bool withinOneOf(const QString &piece, const QStringList &texts)
{
    for (const QString &t : texts) {
        if (t.contains(piece))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray rest = Fuzz::bytes(data, size);
    const QByteArray fileBytes = Fuzz::takeField(rest);
    const QString input = QString::fromUtf8(Fuzz::takeField(rest));
    const QString output = QString::fromUtf8(Fuzz::takeField(rest));
    const QString typed = QString::fromUtf8(rest);

    const QString path = Fuzz::writeScratchFile("fuzz.kvp", fileBytes);
    const Result<std::optional<Profile>> read = Profile::load(path);
    FUZZ_CHECK(read.ok() && read->has_value(), "a profile file loads");
    const std::optional<Profile> &loaded = *read;
    Profile profile = *loaded;
    FUZZ_CHECK(profile.shownCount() <= profile.parameters().size(), "only parameters the profile has are shown");
    // Listed names, and one nameless parameter per run of missing ones.
    FUZZ_CHECK(profile.parameters().size() <= 2 * fileBytes.count('='), "every parameter is listed in the file");

    // Rows take turns: a choice of their list, or the typed text.
    int row = 0;
    profile.setTexts([&](int, const QString &name) {
        ++row;
        for (const ProfileParameter &p : profile.parameters()) {
            if (p.name == name && !p.choices.isEmpty() && row % 3 != 0)
                return p.choices.at(row % p.choices.size()).caption;
        }
        return typed;
    });

    const QStringList profileArguments = encoderArguments(profile);
    const QStringList args = convertArgumentList(input, QString(), profileArguments, output);
    const auto asGiven = [](const QString &p) { return p.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + p : p; };
    FUZZ_CHECK(args.size() >= 4 && args.at(0) == QLatin1String("-y") && args.at(1) == QLatin1String("-i"),
               "the command opens with its fixed switches");
    FUZZ_CHECK(args.at(2) == asGiven(input), "the input path is one argument, as given");
    FUZZ_CHECK(args.last() == asGiven(output), "the output path is one argument, as given");

    // A quote, even one left open, groups within its own text only: every
    // argument lies within one text of the profile or the task.
    QStringList texts = sources(profile, typed);
    for (QString &text : texts)
        text.remove(QLatin1Char('"'));
    for (const QString &arg : args.mid(3, args.size() - 4))
        FUZZ_CHECK(withinOneOf(arg, texts), "an argument comes from one text of the profile or the task");

    // Saved and loaded again, every row keeps what it showed.
    if (!profile.save(path))
        return 0; // a typed text no line can hold is refused
    const Result<std::optional<Profile>> readAgain = Profile::load(path);
    FUZZ_CHECK(readAgain.ok() && readAgain->has_value(), "a saved profile loads");
    const std::optional<Profile> &again = *readAgain;
    FUZZ_CHECK(again->parameters().size() == profile.parameters().size(), "a save keeps every parameter");
    for (qsizetype i = 0; i < profile.shownCount() && profile.fault().isEmpty(); ++i) {
        const ProfileParameter &was = profile.parameters().at(i);
        const ProfileParameter &now = again->parameters().at(i);
        if (was.readOnly || (was.pickList && was.currentChoice() < 0))
            continue;
        FUZZ_CHECK(now.text == was.text || (was.pickList && asciiLower(now.text) == asciiLower(was.text)),
                   "a saved row reads back as it was shown");
    }
    return 0;
}
