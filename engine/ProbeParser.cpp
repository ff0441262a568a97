#include "engine/ProbeParser.h"

#include "platform/PathText.h"

#include <QList>
#include <QStringView>

#include <cmath>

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

// The channel count of an audio layout as the encoder names it.
int layoutChannels(QStringView layout)
{
    static const QList<std::pair<QLatin1StringView, int>> named{
        {QLatin1StringView("mono"), 1}, {QLatin1StringView("stereo"), 2}, {QLatin1StringView("2.1"), 3},
        {QLatin1StringView("3.0"), 3}, {QLatin1StringView("3.0(back)"), 3}, {QLatin1StringView("quad"), 4},
        {QLatin1StringView("4.0"), 4}, {QLatin1StringView("quad(side)"), 4}, {QLatin1StringView("3.1"), 4},
        {QLatin1StringView("4.1"), 5}, {QLatin1StringView("5.0"), 5}, {QLatin1StringView("5.0(side)"), 5},
        {QLatin1StringView("5.1"), 6}, {QLatin1StringView("5.1(side)"), 6}, {QLatin1StringView("6.0"), 6},
        {QLatin1StringView("6.1"), 7}, {QLatin1StringView("7.0"), 7}, {QLatin1StringView("7.1"), 8},
        {QLatin1StringView("7.1(wide)"), 8}, {QLatin1StringView("octagonal"), 8}};
    for (const auto &[name, count] : named) {
        if (layout == name)
            return count;
    }
    if (layout.endsWith(QLatin1StringView(" channels")))
        return layout.first(layout.size() - 9).toInt();
    return 0;
}

// The comma-separated fields of a stream line after "Kind: ", commas inside
// (...) or [...] not separating.
QList<QStringView> streamFields(QStringView line)
{
    QList<QStringView> fields;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const QChar c = i < line.size() ? line.at(i) : QLatin1Char(',');
        if (c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if ((c == QLatin1Char(')') || c == QLatin1Char(']')) && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && (depth == 0 || i == line.size())) {
            fields << line.sliced(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return fields;
}

// The field order the pixel format's parentheses name, in the probe
// helper's words.
QString fieldOrderIn(QStringView videoLine)
{
    if (videoLine.contains(QLatin1StringView("top coded first")))
        return QStringLiteral("tb");
    if (videoLine.contains(QLatin1StringView("bottom coded first")))
        return QStringLiteral("bt");
    if (videoLine.contains(QLatin1StringView("top first")))
        return QStringLiteral("tt");
    if (videoLine.contains(QLatin1StringView("bottom first")))
        return QStringLiteral("bb");
    if (videoLine.contains(QLatin1StringView("progressive")))
        return QStringLiteral("progressive");
    return {};
}

// Reads every "Stream #" line of the report (and the title, rotation and
// pixel aspect lines that belong to it) into result.
void readStreams(QStringView report, ProbeResult &result)
{
    bool firstVideoSeen = false;
    bool inFirstVideo = false;
    MediaStream *current = nullptr;
    for (QStringView line : report.tokenize(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1StringView("Stream #"))) {
            current = nullptr;
            inFirstVideo = false;
            const qsizetype colon = line.indexOf(QLatin1StringView(": "));
            if (colon < 0)
                continue;
            QStringView head = line.first(colon);
            const QStringView rest = line.sliced(colon + 2);
            const qsizetype kindEnd = rest.indexOf(QLatin1StringView(": "));
            if (kindEnd < 0)
                continue;
            const QStringView kindName = rest.first(kindEnd);
            const QList<QStringView> fields = streamFields(rest.sliced(kindEnd + 2));
            MediaStream stream;
            if (kindName == QLatin1StringView("Video"))
                stream.kind = rest.contains(QLatin1StringView("(attached pic)")) ? MediaStream::Kind::Cover
                                                                                 : MediaStream::Kind::Video;
            else if (kindName == QLatin1StringView("Audio"))
                stream.kind = MediaStream::Kind::Audio;
            else if (kindName == QLatin1StringView("Subtitle"))
                stream.kind = MediaStream::Kind::Subtitle;
            if (!fields.isEmpty())
                stream.codec = fields.first().split(QLatin1Char(' ')).first().toString();
            // "Stream #0:1[0x2](eng)": the language is the last (...) of the head.
            if (head.endsWith(QLatin1Char(')'))) {
                const qsizetype open = head.lastIndexOf(QLatin1Char('('));
                const QStringView language = head.sliced(open + 1, head.size() - open - 2);
                if (open >= 0 && language != QLatin1StringView("und"))
                    stream.language = language.toString();
            }
            if (stream.kind == MediaStream::Kind::Audio && fields.size() > 2)
                stream.channels = layoutChannels(fields.at(2));
            if (stream.kind == MediaStream::Kind::Video && !firstVideoSeen) {
                firstVideoSeen = true;
                inFirstVideo = true;
                result.fieldOrder = fields.isEmpty() ? QString() : fieldOrderIn(fields.value(1));
                const qsizetype sar = rest.indexOf(QLatin1StringView("[SAR "));
                if (sar >= 0) {
                    const QStringView aspect = rest.sliced(sar + 5).split(QLatin1Char(' ')).first();
                    const QList<QStringView> terms = aspect.split(QLatin1Char(':'));
                    if (terms.size() == 2 && terms.at(0).toInt() > 0 && terms.at(1).toInt() > 0
                        && terms.at(0) != terms.at(1))
                        result.sampleAspect = aspect.toString();
                }
            }
            result.streams << stream;
            current = &result.streams.last();
            continue;
        }
        if (!current)
            continue;
        if (line.startsWith(QLatin1StringView("title")) && line.indexOf(QLatin1StringView(": ")) > 0
            && line.first(line.indexOf(QLatin1StringView(": "))).trimmed() == QLatin1StringView("title")) {
            current->title = line.sliced(line.indexOf(QLatin1StringView(": ")) + 2).toString();
        } else if (inFirstVideo && line.startsWith(QLatin1StringView("displaymatrix: rotation of "))) {
            const double angle = line.sliced(27).split(QLatin1Char(' ')).first().toDouble();
            const long turns = std::lround(angle / 90.0);
            result.rotation = int(((turns % 4) + 4) % 4) * 90;
        } else if (line.startsWith(QLatin1StringView("Input #")) || line.startsWith(QLatin1StringView("Output #"))) {
            current = nullptr;
        }
    }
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
    readStreams(r, result);
    result.endText = result.lengthText;
    return result;
}
