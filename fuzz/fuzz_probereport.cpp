// The encoder's report on an input, and the task it fills.
// Input: the input path, NUL, the report.
#include "FuzzCheck.h"

#include "engine/ProbeParser.h"
#include "engine/TimeText.h"
#include "tasks/Task.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray rest = Fuzz::bytes(data, size);
    const QString inputPath = QString::fromUtf8(Fuzz::takeField(rest));
    const QString report = QString::fromUtf8(rest);

    const ProbeResult result = parseProbeReport(inputPath, report);
    // \A and \z anchor the whole text, so a length is exactly N/A or H:M:S with an optional
    // fraction, with nothing around it.
    static const QRegularExpression length(QStringLiteral("\\A(N/A|[0-9]+:[0-9]+:[0-9]+(\\.[0-9]+)?)\\z"));
    // A size text starts with one space before WIDTHxHEIGHT.
    static const QRegularExpression frameSize(QStringLiteral("\\A [0-9]+x[0-9]+\\z"));
    FUZZ_CHECK(result.lengthText.isEmpty() || length.match(result.lengthText).hasMatch(),
               "a length is a time the encoder wrote, or N/A");
    FUZZ_CHECK(result.sizeText.isEmpty() || frameSize.match(result.sizeText).hasMatch(), "a size is WIDTHxHEIGHT");
    FUZZ_CHECK(result.endText == result.lengthText, "the range ends at the length");
    FUZZ_CHECK(result.errorText.isEmpty() || (result.lengthText.isEmpty() && result.sizeText.isEmpty()),
               "a refusal gives neither length nor size");
    // An empty length or error is contained in any report, so this binds only what the parser
    // actually found.
    FUZZ_CHECK(report.contains(result.lengthText) && report.contains(result.errorText),
               "what the probe found is in the report");

    // The task shows it: any length is a time or unknown, the range inside it.
    Task task = newTask(inputPath, QStringLiteral(".mp4"));
    applyProbe(task, result);
    FUZZ_CHECK(task.lengthSec == -1 || task.lengthSec >= 0, "a length is a time or unknown");
    // secondsToTimeText gives the empty text beyond its limit and for NaN, so this checks that a
    // probed length stays showable.
    if (task.lengthSec >= 0)
        FUZZ_CHECK(!secondsToTimeText(task.lengthSec).isEmpty(), "a known length can be shown");
    // This holds when the length is unknown as well, with both ends at -1.
    FUZZ_CHECK(task.endSec == task.lengthSec, "a probed task's range is the whole input");
    return 0;
}
