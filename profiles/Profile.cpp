#include "profiles/Profile.h"

#include "platform/AtomicSave.h"
#include "platform/PathText.h"
#include "profiles/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QString MainSection = QStringLiteral("Main");

int editorForSort(int sort, int previousEditor)
{
    if (sort >= 1 && sort <= 3)
        return sort - 1;
    return previousEditor < 0 ? VideoEditor : previousEditor;
}

// The numbers below limit whose decimal text is one of keys, ascending.
QList<int> numberKeys(const QStringList &keys, int limit)
{
    QList<int> numbers;
    for (const QString &key : keys) {
        bool ok = false;
        const int n = key.toInt(&ok);
        // "07" or "+7" is not the key a walk reads for 7.
        if (ok && n >= 0 && n < limit && QString::number(n) == key)
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The parameter's own section; name, editor and the listing flags are the
// caller's.
ProfileParameter readParameter(const IniFile &ini, const QString &name)
{
    ProfileParameter p;
    p.sort = ini.readInteger(name, QStringLiteral("Sort"), -1);
    p.readOnly = ini.readBool(name, QStringLiteral("ReadOnly"), false);
    p.switchText = ini.readString(name, QStringLiteral("cmd"), QString());
    p.pickList = ini.readBool(name, QStringLiteral("List"), true);
    const QString caption = ini.readString(name, QStringLiteral("Caption"), QString());
    const QString value = ini.readString(name, QStringLiteral("Value"), QString());
    if (!p.pickList) {
        p.text = caption;
        p.fixedValue = value;
        return p;
    }
    const QStringList captions = splitCommaList(caption);
    const QStringList values = splitCommaList(value);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        ProfileChoice choice{captions.at(i), std::nullopt};
        if (i < values.size())
            choice.value = values.at(i);
        p.choices.append(choice);
    }
    return p;
}

// A text typed for a pick list (a Custom Size, "640x360") joins its choices,
// before "Custom Size" when the list has it, and becomes the stored choice:
// an Index alone could not name it, and the next load would show another.
// A text a list cannot hold (a comma, a line break) leaves the file as it was.
Result<void> addTypedChoice(IniFile &ini, const ProfileParameter &p)
{
    if (p.text.isEmpty() || p.text.contains(QLatin1Char(',')) || p.text.contains(QLatin1Char('\n'))
        || p.text.contains(QLatin1Char('\r')))
        return {};
    QList<ProfileChoice> choices = p.choices;
    qsizetype at = choices.size();
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (asciiLower(choices.at(i).caption) == QLatin1String("custom size")) {
            at = i;
            break;
        }
    }
    choices.insert(at, ProfileChoice{p.text, p.text});
    QString captions, values;
    for (const ProfileChoice &choice : std::as_const(choices)) {
        captions += choice.caption + QLatin1Char(',');
        // A choice without a value passes its caption; written out, it says so.
        values += choice.value.value_or(choice.caption) + QLatin1Char(',');
    }
    Result<void> written = ini.writeString(p.name, QStringLiteral("Caption"), captions);
    if (written)
        written = ini.writeString(p.name, QStringLiteral("Value"), values);
    if (written)
        written = ini.writeInteger(p.name, QStringLiteral("Index"), int(at));
    return written;
}

QString notTextMessage(const QString &path)
{
    return QCoreApplication::translate("Profile", "The profile \"%1\" is not a text file: it holds binary data. It "
                                                  "is left as it is.")
        .arg(path);
}

} // namespace

QStringList splitCommaList(const QString &text)
{
    QStringList items;
    qsizetype start = 0;
    for (qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0;
         comma = text.indexOf(QLatin1Char(','), start)) {
        items.append(text.mid(start, comma - start));
        start = comma + 1;
    }
    return items;
}

qsizetype ProfileParameter::choiceIndex(const QString &caption) const
{
    const QString wanted = asciiLower(caption);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        if (asciiLower(choices.at(i).caption) == wanted)
            return i;
    }
    return -1;
}

qsizetype ProfileParameter::currentChoice() const
{
    if (loadedChoice >= 0 && loadedChoice < choices.size()
        && asciiLower(choices.at(loadedChoice).caption) == asciiLower(text))
        return loadedChoice;
    return choiceIndex(text);
}

Profile::Profile(const IniFile &ini)
    : m_outputExtension(QLatin1Char('.') + ini.readString(MainSection, QStringLiteral("Type"), QStringLiteral("mp4")))
{
    const int para = ini.readInteger(MainSection, QStringLiteral("Para"), 0);
    // The walk reads "0", "1", ... up to the last number [Main] holds; a
    // number missing on the way names "". A run of missing numbers counts
    // once: every further "" would be a repeat, which adds no switch and is
    // never saved, and a single line "2000000000=X" would otherwise make the
    // walk take as long as it says.
    QList<int> walk;
    int expected = 0;
    for (const int n : numberKeys(ini.sectionKeys(MainSection), para)) {
        if (n > expected)
            walk.append(-1);
        walk.append(n);
        expected = n + 1;
    }
    // A name listed again is the same section: it is read once, and its
    // Index checked once.
    QHash<QString, qsizetype> firstListing;
    int editor = -1;
    for (const int n : std::as_const(walk)) {
        const QString name = n < 0 ? QString() : ini.readString(MainSection, QString::number(n), QString());
        const QString folded = asciiLower(name);
        const auto first = firstListing.constFind(folded);
        ProfileParameter p;
        if (first != firstListing.cend()) {
            p = m_parameters.at(*first);
            p.repeated = true;
        } else {
            firstListing.insert(folded, m_parameters.size());
            p = readParameter(ini, name);
            if (p.pickList) {
                const int index = ini.readInteger(name, QStringLiteral("Index"), 0);
                if (index >= 0 && index < p.choices.size()) {
                    p.text = p.choices.at(index).caption;
                    p.loadedChoice = index;
                } else if (m_fault.isEmpty()) {
                    // Named whole, so that the user can find the line to mend.
                    m_fault = QCoreApplication::translate("Profile", "List index out of bounds (%1): parameter \"%2\" in file \"%3\"")
                                  .arg(index)
                                  .arg(name, ini.fileName());
                    m_shownCount = m_parameters.size() + 1;
                }
            }
        }
        p.name = name;
        editor = editorForSort(p.sort, editor);
        p.editor = editor;
        m_parameters.append(p);
    }
    if (m_fault.isEmpty())
        m_shownCount = m_parameters.size();
}

Result<std::optional<Profile>> Profile::load(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::optional<Profile>();
    const Result<IniFile> ini = IniFile::read(path);
    if (!ini)
        return Failure{ini.reason()};
    if (!ini->isText())
        return Failure{notTextMessage(path)};
    Profile profile{*ini};
    profile.m_path = path;
    return std::optional<Profile>(std::move(profile));
}

void Profile::setTexts(const TextSource &shownText)
{
    QHash<QString, QString> byName;
    for (ProfileParameter &p : m_parameters) {
        const QString folded = asciiLower(p.name);
        if (p.repeated) {
            p.text = byName.value(folded);
        } else {
            p.text = shownText(p.editor, p.name);
            byName.insert(folded, p.text);
        }
    }
}

Result<void> Profile::save(const QString &path) const
{
    if (!QFileInfo(path).isFile())
        return {};
    Result<IniFile> read = IniFile::read(path);
    if (!read)
        return Failure{read.reason()};
    IniFile &ini = *read;
    // Writing keys into it would turn what is left of it into text for good.
    if (!ini.isText())
        return Failure{notTextMessage(path)};
    for (const ProfileParameter &p : m_parameters) {
        if (p.readOnly || p.repeated)
            continue;
        Result<void> written;
        if (p.pickList) {
            const qsizetype index = p.currentChoice();
            if (index >= 0)
                written = ini.writeInteger(p.name, QStringLiteral("Index"), int(index));
            else
                written = addTypedChoice(ini, p);
        } else {
            written = ini.writeString(p.name, QStringLiteral("Caption"), p.text);
            if (written)
                written = ini.writeString(p.name, QStringLiteral("Value"), p.text);
        }
        // Nothing is saved when one text cannot be.
        if (!written)
            return written;
    }
    return ini.save();
}

Result<void> Profile::saveAs(const QString &target) const
{
    if (!QFileInfo(m_path).isFile())
        return {};
    QFile in(m_path);
    if (!in.open(QIODevice::ReadOnly))
        return Failure{QCoreApplication::translate("Profile", "Cannot open file \"%1\". %2")
                           .arg(m_path, in.errorString())};
    const QByteArray bytes = in.readAll();
    in.close();

    const Result<void> copied = saveFileAtomically(target, bytes);
    if (!copied)
        return Failure{QCoreApplication::translate("Profile", "Cannot create file \"%1\". %2")
                           .arg(target, copied.reason())};
    return save(target);
}
