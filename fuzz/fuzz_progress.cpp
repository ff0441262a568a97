// The encoder's progress output, read in chunks of any size.
#include "FuzzCheck.h"

#include "engine/BatchProgress.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first three bytes are settings; without them there is no output to cut.
    if (size < 3)
        return 0;
    // The first bytes choose how the output is cut and how long the clips are.
    const qsizetype chunkSize = 1 + data[0] % 64;
    // The first clip runs 0 to 63.75, the second 0 to 255, so zero-length clips are tried too.
    const double clips[2] = {double(data[1]) / 4, double(data[2])};
    const QByteArray output = Fuzz::bytes(data + 3, size - 3);

    // However the reads cut the output, the same lines come out.
    EncoderOutputLines whole;
    // One call with the whole output is the reference; the second parser gets the same bytes in
    // chunkSize pieces, the last one possibly shorter.
    const QList<QByteArray> expected = whole.addChunk(output);
    EncoderOutputLines pieces;
    QList<QByteArray> got;
    for (qsizetype at = 0; at < output.size(); at += chunkSize)
        got += pieces.addChunk(output.mid(at, chunkSize));
    FUZZ_CHECK(got == expected, "the lines do not depend on where the reads cut the output");

    for (const QByteArray &line : expected) {
        FUZZ_CHECK(line.size() <= EncoderOutputLines::MaxLineBytes, "no line grows past the limit");
        if (const auto seconds = timeFieldSeconds(line))
            FUZZ_CHECK(std::isfinite(*seconds) && *seconds >= 0, "a reading is a time at or after the start");
    }

    BatchProgress progress;
    // The batch length is both clips together, so the total bar spans both tasks.
    progress.startBatch(clips[0] + clips[1]);
    for (int task = 0; task < 2; ++task) {
        progress.startTask(clips[task]);
        // Baselines are read after startTask, since a new task may start its bar again.
        int current = progress.currentPercent();
        int total = progress.totalPercent();
        for (qsizetype at = 0; at < output.size(); at += chunkSize) {
            progress.examineChunk(output.mid(at, chunkSize));
            FUZZ_CHECK(progress.currentPercent() >= 0 && progress.currentPercent() <= 100, "the bar holds a percentage");
            FUZZ_CHECK(progress.totalPercent() >= 0 && progress.totalPercent() <= 100, "the bar holds a percentage");
            FUZZ_CHECK(progress.currentPercent() >= current, "the task's bar never goes back");
            FUZZ_CHECK(progress.totalPercent() >= total, "the batch's bar never goes back within a task");
            current = progress.currentPercent();
            total = progress.totalPercent();
        }
        // The top bit of data[0] is not used by chunkSize, which takes only its low six bits; the
        // second argument is true for the second task alone.
        progress.endTask(data[0] & 0x80, task == 1);
    }
    return 0;
}
