#include "profiles/IniFile.h"

#include "platform/AtomicSave.h"
#include "platform/PathText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>

namespace {

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Files written by older tools may be in an 8-bit code page; reading them
    // as Latin-1 keeps every character instead of turning it into U+FFFD,
    // which a later save would write back for good.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

// Lines split at CR, LF or CR LF; a terminator at the very end gives no
// empty last line.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Optional sign, then one or more ASCII digits, nothing else.
bool isPlainInteger(const QString &text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')))
        i = 1;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text.at(i)))
            return false;
    }
    return true;
}

// A finite decimal number with "." as the separator and an optional
// exponent; no blanks, no group separators.
bool parseFloat(const QString &text, double &value)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The UTF-8 byte-order marks a file starts with. Editors on other systems
// add one; a file that went through two of them has two. Left in the text,
// the mark would hide the first header.
qsizetype leadingMarks(const QByteArray &bytes)
{
    static const QByteArray mark("\xEF\xBB\xBF");
    qsizetype n = 0;
    while (bytes.size() - n >= mark.size() && QByteArrayView(bytes).sliced(n, mark.size()) == mark)
        n += mark.size();
    return n;
}

// Keeps the first line found for a name: that is the one every read finds.
template<typename Name>
void insertFirst(QHash<Name, qsizetype> &index, const Name &name, qsizetype at)
{
    if (!index.contains(name))
        index.insert(name, at);
}

bool isHeaderLine(const QString &line)
{
    return line.startsWith(QLatin1Char('['));
}

// Why a text cannot be written inside one line and read back the same, or
// an empty text when it can.
QString unholdableReason(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return QCoreApplication::translate("IniFile", "it holds a line break");
        if (c.isNull())
            return QCoreApplication::translate("IniFile", "it holds a null character");
    }
    if (!text.isValidUtf16())
        return QCoreApplication::translate("IniFile", "it holds a character that cannot be written as text");
    return QString();
}

} // namespace

Result<IniFile> IniFile::read(const QString &path)
{
    IniFile ini(path);
    ini.m_blocks.append(Block{});
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return ini;
    // Opening a pipe or a device would wait for a writer or never end.
    if (!info.isFile())
        return Failure{
            QCoreApplication::translate("IniFile", "Cannot open file \"%1\". It is not a regular file.").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QCoreApplication::translate("IniFile", "Cannot open file \"%1\". %2")
                           .arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure{QCoreApplication::translate("IniFile", "Cannot read file \"%1\". %2")
                           .arg(path, file.errorString())};
    ini.m_text = !bytes.contains('\0');
    const qsizetype marks = leadingMarks(bytes);
    ini.m_marks = bytes.left(marks);
    const QStringList lines = splitLines(decodeText(bytes.sliced(marks)));
    for (const QString &line : lines)
        ini.appendLine(line);
    return ini;
}

void IniFile::appendLine(const QString &line)
{
    if (isHeaderLine(line)) {
        Block block;
        block.header = line;
        m_blocks.append(block);
        indexHeader(m_blocks.size() - 1);
        return;
    }
    Block &block = m_blocks.last();
    block.body.append(line);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && !block.header.isNull())
        insertFirst(m_keys, BlockKey(m_blocks.size() - 1, asciiLower(line.left(eq))), block.body.size() - 1);
}

void IniFile::indexHeader(qsizetype block)
{
    const QString &header = m_blocks.at(block).header;
    const qsizetype first = header.indexOf(QLatin1Char(']'), 1);
    if (first < 0)
        return;
    const qsizetype last = header.lastIndexOf(QLatin1Char(']'));
    // The first header of a name is the section; later ones only end bodies.
    insertFirst(m_sections, asciiLower(header.mid(1, first - 1)), block);
    if (last != first)
        insertFirst(m_sections, asciiLower(header.mid(1, last - 1)), block);
}

qsizetype IniFile::findBlock(const QString &section) const
{
    return m_sections.value(asciiLower(section), -1);
}

std::optional<qsizetype> IniFile::findKey(qsizetype block, const QString &key) const
{
    const auto it = m_keys.constFind(BlockKey(block, asciiLower(key)));
    if (it == m_keys.cend())
        return std::nullopt;
    return it.value();
}

const QString *IniFile::findLine(const QString &section, const QString &key) const
{
    const qsizetype block = findBlock(section);
    if (block < 0)
        return nullptr;
    const std::optional<qsizetype> at = findKey(block, key);
    if (!at)
        return nullptr;
    const Block &b = m_blocks.at(block);
    return *at >= 0 ? &b.body.at(*at) : &b.added.at(~*at);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const QString *line = findLine(section, key);
    return line ? line->mid(line->indexOf(QLatin1Char('=')) + 1) : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString text = readString(section, key, QString::number(def));
    if (!isPlainInteger(text))
        return def;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const QString text = readString(section, key, def ? QStringLiteral("-1") : QStringLiteral("0"));
    double number = 0;
    if (parseFloat(text, number))
        return number != 0;
    const QString lower = asciiLower(text);
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    return def;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    const QString text = readString(section, key, QString::number(def, 'g', 17));
    double value = def;
    return parseFloat(text, value) ? value : def;
}

QStringList IniFile::sectionKeys(const QString &section) const
{
    QStringList keys;
    const qsizetype at = findBlock(section);
    if (at < 0)
        return keys;
    const Block &block = m_blocks.at(at);
    for (qsizetype i = block.added.size() - 1; i >= 0; --i) {
        const QString &line = block.added.at(i);
        keys.append(line.left(line.indexOf(QLatin1Char('='))));
    }
    for (qsizetype i = 0; i < block.body.size(); ++i) {
        const QString &line = block.body.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        // A key listed again further down is never read.
        if (findKey(at, key) == i)
            keys.append(key);
    }
    return keys;
}

Result<void> IniFile::checkHoldable(const QString &section, const QString &key, const QString &value) const
{
    QString what = key;
    QString reason = unholdableReason(value);
    if (reason.isEmpty()) {
        reason = unholdableReason(key);
        if (reason.isEmpty() && key.contains(QLatin1Char('=')))
            reason = QCoreApplication::translate("IniFile", "a key cannot hold \"=\"");
        if (reason.isEmpty() && isHeaderLine(key))
            reason = QCoreApplication::translate("IniFile", "a key cannot begin with \"[\"");
    }
    if (reason.isEmpty()) {
        what = section;
        reason = unholdableReason(section);
    }
    if (!reason.isEmpty())
        return Failure{QCoreApplication::translate("IniFile", "Cannot write \"%1\" to file \"%2\": %3.")
                           .arg(what, m_fileName, reason)};
    return {};
}

Result<void> IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const Result<void> holdable = checkHoldable(section, key, value);
    if (!holdable)
        return holdable;
    const QString line = key + QLatin1Char('=') + value;
    qsizetype at = findBlock(section);
    if (at < 0) {
        Block block;
        block.header = QLatin1Char('[') + section + QLatin1Char(']');
        m_blocks.append(block);
        at = m_blocks.size() - 1;
        indexHeader(at);
    }
    Block &block = m_blocks[at];
    const std::optional<qsizetype> found = findKey(at, key);
    if (!found) {
        // New keys go directly under the header, above the ones already there.
        block.added.append(line);
        m_keys.insert(BlockKey(at, asciiLower(key)), ~(block.added.size() - 1));
        m_changed = true;
        return {};
    }
    QString &old = *found >= 0 ? block.body[*found] : block.added[~*found];
    if (old == line)
        return {};
    old = line;
    m_changed = true;
    return {};
}

Result<void> IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

Result<void> IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList IniFile::lines() const
{
    QStringList lines;
    for (const Block &block : m_blocks) {
        if (!block.header.isNull())
            lines.append(block.header);
        for (qsizetype i = block.added.size() - 1; i >= 0; --i)
            lines.append(block.added.at(i));
        lines.append(block.body);
    }
    return lines;
}

Result<void> IniFile::save()
{
    if (!m_changed)
        return {};
    // Done with either way: a failed save is reported once, not retried by a
    // later call.
    m_changed = false;

    QByteArray bytes = m_marks;
    for (const QString &line : lines()) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    // The new text goes to a temporary file beside the target and replaces it
    // only once written whole, so a crash or a full disk never leaves a
    // truncated profile or preferences file.
    const Result<void> saved = saveFileAtomically(m_fileName, bytes);
    if (!saved)
        return Failure{QCoreApplication::translate("IniFile", "Cannot create file \"%1\". %2")
                           .arg(m_fileName, saved.reason())};
    return {};
}
