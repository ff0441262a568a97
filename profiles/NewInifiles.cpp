#include "profiles/NewInifiles.h"

#include "platform/KelvaneError.h"
#include "platform/PathText.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>

namespace {

QString DecodeText(const QByteArray &bytes)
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
QStringList SplitLines(const QString &text)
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

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Optional sign, then one or more ASCII digits, nothing else.
bool IsPlainInteger(const QString &text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-')))
        i = 1;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!IsAsciiDigit(text.at(i)))
            return false;
    }
    return true;
}

// A finite decimal number with "." as the separator and an optional
// exponent; no blanks, no group separators.
bool ParseFloat(const QString &text, double &value)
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

bool StartsWithHeader(const QString &line, const QString &header)
{
    return line.size() >= header.size() && AsciiLower(line.left(header.size())) == header;
}

} // namespace

TNewInifile::TNewInifile(const QString &path)
    : m_fileName(path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KelvaneError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw KelvaneError(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    m_lines = SplitLines(DecodeText(bytes));
}

qsizetype TNewInifile::SectionLine(const QString &section) const
{
    const QString header = AsciiLower(QLatin1Char('[') + section + QLatin1Char(']'));
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (StartsWithHeader(m_lines.at(i), header))
            return i;
    }
    return -1;
}

qsizetype TNewInifile::KeyLine(qsizetype headerLine, const QString &key) const
{
    if (headerLine < 0)
        return -1;
    const QString wanted = AsciiLower(key);
    for (qsizetype i = headerLine + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        if (line.startsWith(QLatin1Char('[')))
            break;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && eq == wanted.size() && AsciiLower(line.left(eq)) == wanted)
            return i;
    }
    return -1;
}

QString TNewInifile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const qsizetype line = KeyLine(SectionLine(section), key);
    if (line < 0)
        return def;
    const QString &text = m_lines.at(line);
    return text.mid(text.indexOf(QLatin1Char('=')) + 1);
}

int TNewInifile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const QString text = ReadString(section, key, QString::number(def));
    if (!IsPlainInteger(text))
        return def;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : def;
}

bool TNewInifile::ReadBool(const QString &section, const QString &key, bool def) const
{
    const QString text = ReadString(section, key, def ? QStringLiteral("-1") : QStringLiteral("0"));
    double number = 0;
    if (ParseFloat(text, number))
        return number != 0;
    const QString lower = AsciiLower(text);
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    return def;
}

double TNewInifile::ReadFloat(const QString &section, const QString &key, double def) const
{
    const QString text = ReadString(section, key, QString::number(def, 'g', 17));
    double value = def;
    return ParseFloat(text, value) ? value : def;
}

void TNewInifile::SetLine(qsizetype index, const QString &text)
{
    if (m_lines.at(index) == text)
        return;
    m_lines[index] = text;
    m_changed = true;
}

void TNewInifile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + value;
    const qsizetype header = SectionLine(section);
    if (header < 0) {
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        m_changed = true;
        return;
    }
    const qsizetype at = KeyLine(header, key);
    if (at < 0) {
        // New keys go directly under the header, above the ones already there.
        m_lines.insert(header + 1, line);
        m_changed = true;
        return;
    }
    SetLine(at, line);
}

void TNewInifile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TNewInifile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TNewInifile::SaveAndFree()
{
    if (!m_changed)
        return;
    // Done with either way: a failed save is reported once, not retried by a
    // later call.
    m_changed = false;

    QByteArray bytes;
    for (const QString &line : std::as_const(m_lines)) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    // The new text goes to a temporary file beside the target and replaces it
    // only once written whole, so a crash or a full disk never leaves a
    // truncated profile or preferences file.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw KelvaneError(QStringLiteral("Cannot create file \"%1\". %2").arg(m_fileName, file.errorString()));
    }
}
