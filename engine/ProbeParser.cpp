#include "engine/ProbeParser.h"

#include <QStringView>

namespace {

// The report's "Video:" line, from just after "Video:" to the line's end, or
// empty. Metadata lines ("title : My Video: ...") are not stream lines: they
// hold " : " before the word.
QStringView VideoLine(QStringView report)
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
        if (!report.sliced(lineStart, at - lineStart).contains(QLatin1StringView(" : ")))
            return report.sliced(at + marker.size(), lineEnd - at - marker.size());
        from = lineEnd;
    }
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "WIDTHxHEIGHT" when field (its leading blanks skipped) starts with digits,
// "x", digits and then a blank or its end; otherwise empty.
QStringView LeadingFrameSize(QStringView field)
{
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype start = i;
    while (i < field.size() && IsAsciiDigit(field.at(i)))
        ++i;
    if (i == start || i == field.size() || field.at(i) != QLatin1Char('x'))
        return {};
    const qsizetype heightStart = ++i;
    while (i < field.size() && IsAsciiDigit(field.at(i)))
        ++i;
    if (i == heightStart || (i < field.size() && field.at(i) != QLatin1Char(' ')))
        return {};
    return field.sliced(start, i - start);
}

QString SizeText(QStringView videoLine)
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
            const QStringView size = LeadingFrameSize(videoLine.sliced(fieldStart, i - fieldStart));
            if (!size.isEmpty())
                return QLatin1Char(' ') + size.toString();
            fieldStart = i + 1;
        }
    }
    return {};
}

} // namespace

ProbeResult ParseProbeReport(const QString &inputPath, const QString &wholeOutput)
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
    const qsizetype d = r.indexOf(QLatin1StringView("Duration"));
    if (d >= 0)
        from(d + 1);
    from(r.indexOf(QLatin1Char(':')) + 2);
    const qsizetype k = r.indexOf(QLatin1Char(','));
    ProbeResult result;
    if (k > 0)
        result.ProbeLength = r.first(k).toString();
    from(k + 1);

    result.ProbeSize = SizeText(VideoLine(r));
    result.ProbeStart = QStringLiteral("00:00:00.0");
    result.ProbeEnd = result.ProbeLength;
    return result;
}
