/*
 * Keeps the window's remembered state in one section of an ini file at the path fileFor gives.
 * Byte blobs are stored as Base64 text, integer lists as comma-separated numbers, and folders as
 * plain strings. load starts from empty values and returns them unchanged when the file cannot be
 * read. store fails with the read's reason in that case, writes each key in turn, and saves only
 * when every write succeeded.
 */
#include "shell/WindowMemory.h"

#include "profiles/IniFile.h"

namespace {

const QString Section = QStringLiteral("Window");

// Any part that is not a non-negative integer empties the whole list. For example, "120, 80" gives
// [120, 80], "120,-5" gives [], and "1,,2" gives [1, 2] because empty parts are skipped.
QList<int> numbers(const QString &text)
{
    QList<int> values;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value < 0)
            return {};
        values << value;
    }
    return values;
}

// This is the reverse of numbers: [120, 80] becomes "120,80", and an empty list becomes an empty
// string.
QString numbersText(const QList<int> &values)
{
    QStringList parts;
    for (int value : values)
        parts << QString::number(value);
    return parts.join(QLatin1Char(','));
}

} // namespace

WindowMemory WindowMemory::load(const AppLayout &layout)
{
    WindowMemory memory;
    const Result<IniFile> ini = IniFile::read(fileFor(layout));
    if (!ini)
        return memory;
    // A missing key reads as the empty default and decodes to empty bytes.
    const auto bytes = [&](const QString &key) {
        return QByteArray::fromBase64(ini->readString(Section, key, QString()).toLatin1());
    };
    memory.geometry = bytes(QStringLiteral("Geometry"));
    memory.profileSplitter = bytes(QStringLiteral("Profile Splitter"));
    memory.paneShares = numbers(ini->readString(Section, QStringLiteral("Pane Shares"), QString()));
    memory.columnWidths = numbers(ini->readString(Section, QStringLiteral("Columns"), QString()));
    memory.inputFolder = ini->readString(Section, QStringLiteral("Input Folder"), QString());
    memory.outputFolder = ini->readString(Section, QStringLiteral("Output Folder"), QString());
    return memory;
}

Result<void> WindowMemory::store(const AppLayout &layout) const
{
    Result<IniFile> ini = IniFile::read(fileFor(layout));
    if (!ini)
        return Failure{ini.reason()};
    const QList<std::pair<QString, QString>> values{
        {QStringLiteral("Geometry"), QString::fromLatin1(geometry.toBase64())},
        {QStringLiteral("Pane Shares"), numbersText(paneShares)},
        {QStringLiteral("Profile Splitter"), QString::fromLatin1(profileSplitter.toBase64())},
        {QStringLiteral("Columns"), numbersText(columnWidths)},
        {QStringLiteral("Input Folder"), inputFolder},
        {QStringLiteral("Output Folder"), outputFolder},
    };
    for (const auto &[key, value] : values) {
        const Result<void> written = ini->writeString(Section, key, value);
        // The first failed write is returned at once, and the file is then never saved.
        if (!written)
            return written;
    }
    return ini->save();
}
