// The INI store behind profiles and preferences: any file, then one write.
// Input: the file's bytes, NUL, section, NUL, key, NUL, value.
#include "FuzzCheck.h"

#include "platform/PathText.h"
#include "profiles/IniFile.h"

#include <QFile>

namespace {

// What every key of every section reads as.
QList<QStringList> readings(const IniFile &ini, const QStringList &sections)
{
    QList<QStringList> all;
    for (const QString &section : sections) {
        QStringList values;
        for (const QString &key : ini.sectionKeys(section))
            values << key << ini.readString(section, key, QStringLiteral("\x01absent"));
        all << values;
    }
    return all;
}

// The section names the file's headers give, as a read would ask for them.
QStringList headerNames(const IniFile &ini)
{
    QStringList names;
    for (const QString &line : ini.lines()) {
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype first = line.indexOf(QLatin1Char(']'), 1);
        if (first > 0)
            names << line.mid(1, first - 1);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray rest = Fuzz::bytes(data, size);
    const QByteArray fileBytes = Fuzz::takeField(rest);
    const QString section = QString::fromUtf8(Fuzz::takeField(rest));
    const QString key = QString::fromUtf8(Fuzz::takeField(rest));
    const QString value = QString::fromUtf8(rest);

    const QString path = Fuzz::writeScratchFile("fuzz.ini", fileBytes);
    Result<IniFile> read = IniFile::read(path);
    FUZZ_CHECK(read.ok(), "a regular file reads");
    IniFile &ini = *read;
    const QStringList sections = headerNames(ini);
    const QList<QStringList> before = readings(ini, sections);

    // A save without a change writes nothing.
    FUZZ_CHECK(ini.save().ok(), "a save without a change succeeds");
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == fileBytes, "an unchanged store leaves the file alone");
    }

    // Text a line cannot hold is refused, and nothing changes.
    const bool written = ini.writeString(section, key, value).ok();
    FUZZ_CHECK(!written || ini.readString(section, key, QString()) == value, "a written value reads back at once");
    FUZZ_CHECK(ini.save().ok(), "the store is saved");

    // From the file: the written value, and every other key as it was.
    const Result<IniFile> rereadResult = IniFile::read(path);
    FUZZ_CHECK(rereadResult.ok(), "a saved file reads");
    const IniFile &reread = *rereadResult;
    if (written)
        FUZZ_CHECK(reread.readString(section, key, QString()) == value, "a written value reads back from the file");
    const QString writtenAt = asciiLower(section) + QLatin1Char('\n') + asciiLower(key);
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const QStringList &was = before.at(s);
        for (qsizetype i = 0; i + 1 < was.size(); i += 2) {
            if (written && asciiLower(sections.at(s)) + QLatin1Char('\n') + asciiLower(was.at(i)) == writtenAt)
                continue;
            // "[a]b]" heads both a and a]b: the written key under another
            // name of the same section.
            if (written && asciiLower(was.at(i)) == asciiLower(key)
                && reread.readString(sections.at(s), was.at(i), QString()) == value)
                continue;
            FUZZ_CHECK(reread.readString(sections.at(s), was.at(i), QStringLiteral("\x01absent")) == was.at(i + 1),
                       "a save keeps every other key and its value");
        }
    }
    return 0;
}
