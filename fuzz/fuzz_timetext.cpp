// Time texts as typed into the range editors and as the encoder writes them.
#include "FuzzCheck.h"

#include "engine/TimeText.h"
#include "tasks/OutputOverrides.h"
#include "tasks/Task.h"

#include <cmath>
#include <cstring>

namespace {

// A time text the program writes holds tenths: converting back may move the
// seconds by half a tenth at most.
bool sameToTheTenth(double a, double b)
{
    return std::abs(a - b) <= 0.05 + 1e-9 * std::abs(a);
}

void checkRoundTrip(double seconds)
{
    const QString text = secondsToTimeText(seconds);
    if (text.isEmpty())
        return;
    const double back = timeTextToSeconds(text);
    FUZZ_CHECK(back >= 0, "a written time text reads as a time");
    FUZZ_CHECK(sameToTheTenth(back, seconds), "a time text converts back to the same seconds");
    FUZZ_CHECK(secondsToTimeText(back) == text, "a time text read back writes the same text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray rest = Fuzz::bytes(data, size);
    const QString typed = QString::fromUtf8(Fuzz::takeField(rest));
    const QString typedEnd = QString::fromUtf8(rest);

    const double seconds = timeTextToSeconds(typed);
    FUZZ_CHECK(seconds == -1 || std::isfinite(seconds), "a time text gives finite seconds");
    // Negative times are written with a sign on each field and are not
    // meant to read back; the program keeps none.
    if (seconds >= 0)
        checkRoundTrip(seconds);

    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        roundHalfEven(raw);
        if (raw >= 0)
            checkRoundTrip(raw);
    }

    // Typed into a task's Start and End Time rows: the range stays inside the
    // input and the start before the end, whatever was typed.
    Task task = newTask(QStringLiteral("/v/a.avi"), QString());
    task.lengthSec = 10;
    task.startSec = 0;
    task.endSec = 10;
    const Task out = applyOverrides(task, {QStringLiteral("a.mp4"), typed, typedEnd}, QStringLiteral(".mp4"));
    FUZZ_CHECK(out.startSec >= 0 && out.startSec < out.endSec, "a typed range keeps its start before its end");
    FUZZ_CHECK(out.startSec < out.lengthSec, "a typed range starts inside the input");
    return 0;
}
