#include "engine/ProbeParser.h"

#include "platform/PathText.h"

#include <QList>
#include <QStringView>

namespace {

// The report's first video stream line, from just after "Video:" to the
// line's end, or empty. Metadata lines ("title : My Video: ...") are not
// stream lines: they hold " : " before the word. A picture attached to the
// file (an audio file's cover) is listed as a video stream too, but it is
// not one: converting it as video fails in most containers.
QStringView findVideoLine(QStringView report)
{
    const QLatin1StringView marker("Video:");
    qsizetype from = 0;
    while (true) {
        const qsizetype at = report.indexOf(marker, from);
        if (at < 0)
            return {};
        qsizetype lineStart = at;
        while (lineStart > 0 && report.at(lineStart - 1) != QLatin1Char('\n') && report.at(lineStart - 1) != QLatin1Char('\r'))
            --lineStart;
        qsizetype lineEnd = at;
        while (lineEnd < report.size() && report.at(lineEnd) != QLatin1Char('\n') && report.at(lineEnd) != QLatin1Char('\r'))
            ++lineEnd;
        const QStringView rest = report.sliced(at + marker.size(), lineEnd - at - marker.size());
        if (!report.sliced(lineStart, at - lineStart).contains(QLatin1StringView(" : "))
            && !rest.contains(QLatin1StringView("(attached pic)")))
            return rest;
        from = lineEnd;
    }
}

// "WIDTHxHEIGHT" when field (its leading blanks skipped) starts with digits,
// "x", digits and then a blank or its end; otherwise empty.
QStringView leadingFrameSize(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    while (i < field.size() && isAsciiDigit(field.at(i)))
        ++i;
    if (i == start || i == field.size() || field.at(i) != QLatin1Char('x'))
        return {};
    const qsizetype heightStart = ++i;
    while (i < field.size() && isAsciiDigit(field.at(i)))
        ++i;
    if (i == heightStart || (i < field.size() && field.at(i) != QLatin1Char(' ')))
        return {};
    return field.sliced(start, i - start);
}

QString videoSizeText(QStringView videoLine)
{
    int depth = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i <= videoLine.size(); ++i) {
        const QChar c = i < videoLine.size() ? videoLine.at(i) : QLatin1Char(',');
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && (depth == 0 || i == videoLine.size())) {
            const QStringView size = leadingFrameSize(videoLine.sliced(fieldStart, i - fieldStart));
            if (!size.isEmpty())
                return QLatin1Char(' ') + size.toString();
            fieldStart = i + 1;
        }
    }
    return {};
}

// Why the encoder refused the input. It names the input at the start of its
// complaint ("PATH: Invalid data found when processing input"), the path as
// it was given, which is "./" + path for one that begins with "-"; failing
// that, its last line stands, without the "[demuxer @ 0x...] " in front.
QString refusalReason(const QString &inputPath, QStringView report)
{
    QList<QStringView> lines;
    for (QStringView line : report.tokenize(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    const QString named = inputPath + QStringLiteral(": ");
    const QString dotNamed = QStringLiteral("./") + named;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(named))
            return it->sliced(named.size()).toString();
        if (it->startsWith(dotNamed))
            return it->sliced(dotNamed.size()).toString();
    }
    if (lines.isEmpty())
        return {};
    QStringView last = lines.last();
    const qsizetype close = last.indexOf(QLatin1StringView("] "));
    if (last.startsWith(QLatin1Char('[')) && close > 0 && last.first(close).contains(QLatin1StringView(" @ ")))
        last = last.sliced(close + 2);
    return last.toString();
}

// What the encoder writes as a length: H:MM:SS with optional decimals, or
// "N/A" for an input it cannot time. Anything else before the comma is not
// a length but damaged or binary output, which would show as garbage.
bool isLengthText(QStringView text)
{
    if (text == QLatin1StringView("N/A"))
        return true;
    int fields = 0;
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < text.size() && isAsciiDigit(text.at(i)))
            ++i;
        return i > start;
    };
    while (true) {
        if (!digits())
            return false;
        if (++fields == 3)
            break;
        if (i == text.size() || text.at(i) != QLatin1Char(':'))
            return false;
        ++i;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

} // namespace

ProbeResult parseProbeReport(const QString &inputPath, const QString &wholeOutput)
{
    QStringView r(wholeOutput);
    const auto from = [&r](qsizetype index) {
        r = index >= r.size() ? QStringView() : r.sliced(qMax<qsizetype>(index, 0));
    };

    // The path is skipped first so that a "Duration" in a folder name cannot
    // be taken for the length. Without the path, the report is read from the
    // character at the path's length, counting from one.
    const qsizetype p = r.indexOf(inputPath);
    from(p >= 0 ? p + inputPath.size() : inputPath.size() - 1);
    ProbeResult result;
    result.startText = QStringLiteral("00:00:00.0");
    // The encoder opens every input it can read with this header and a
    // length, even "N/A"; without both it has only said why it could not.
    // The path itself may hold either word.
    QString withoutPath = wholeOutput;
    if (!inputPath.isEmpty())
        withoutPath.remove(inputPath);
    if (!withoutPath.contains(QLatin1StringView("Input #")) && !withoutPath.contains(QLatin1StringView("Duration"))) {
        result.errorText = refusalReason(inputPath, wholeOutput);
        return result;
    }
    const qsizetype d = r.indexOf(QLatin1StringView("Duration"));
    if (d >= 0)
        from(d + 1);
    from(r.indexOf(QLatin1Char(':')) + 2);
    const qsizetype k = r.indexOf(QLatin1Char(','));
    if (k > 0 && isLengthText(r.first(k)))
        result.lengthText = r.first(k).toString();
    from(k + 1);

    result.sizeText = videoSizeText(findVideoLine(r));
    result.endText = result.lengthText;
    return result;
}
