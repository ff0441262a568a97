#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Every target is a libFuzzer entry point; the same file builds into a
// replay program for the test suite (ReplayMain.cpp).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// A broken property is a finding like a crash: abort so that the fuzzer keeps
// the input and the replay test fails.
#define FUZZ_CHECK(condition, what)                                                                  \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", what, __FILE__, __LINE__);         \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)

namespace Fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its first NUL: head before it, the rest after it. Targets
// that need two texts (a file and what to write into it) take them so.
inline QByteArray takeField(QByteArray &rest)
{
    const qsizetype nul = rest.indexOf('\0');
    if (nul < 0) {
        QByteArray all = rest;
        rest.clear();
        return all;
    }
    QByteArray head = rest.left(nul);
    rest.remove(0, nul + 1);
    return head;
}

// A folder for the files a target writes, one per process, removed at exit.
QString scratchFile(const char *name);
// The scratch file name holding bytes; its path.
QString writeScratchFile(const char *name, const QByteArray &bytes);

} // namespace Fuzz
