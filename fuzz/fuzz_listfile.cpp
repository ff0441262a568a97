// The ".tmp" list of inputs named at start-up.
#include "FuzzCheck.h"

#include "tasks/InputRules.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    const ListFileEntries parsed = parseListFile(bytes);
    const qsizetype lines = bytes.count('\n') + 1;
    for (const QString &entry : parsed.entries) {
        FUZZ_CHECK(!entry.trimmed().isEmpty(), "an entry names something");
        FUZZ_CHECK(!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\0')),
                   "an entry is one line and can be a file name");
        FUZZ_CHECK(!entry.endsWith(QLatin1Char('\r')), "a CR LF line end is not part of the name");
        FUZZ_CHECK(!entry.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD"),
                   "no byte of the list is lost to a replacement character");
        // Every byte of a Latin-1 line is one letter; a UTF-8 line is never
        // longer in letters than in bytes.
        FUZZ_CHECK(entry.size() <= bytes.size(), "an entry comes from the list's own bytes");
    }
    FUZZ_CHECK(parsed.entries.size() + parsed.refusedLines.size() <= lines, "one entry per line at most");
    for (const qsizetype line : parsed.refusedLines)
        FUZZ_CHECK(line >= 1 && line <= lines, "a refused line is one of the list's lines");

    // Written back one per line as UTF-8, the entries read the same.
    QByteArray again;
    for (const QString &entry : parsed.entries)
        again += entry.toUtf8() + '\n';
    // A mark at a line's start is dropped on reading (lists joined end to
    // end carry one inside), so a name that still begins with one, after a
    // second mark, cannot come back the same.
    const bool marked = std::any_of(parsed.entries.cbegin(), parsed.entries.cend(),
                                    [](const QString &e) { return e.startsWith(QChar(0xFEFF)); });
    const ListFileEntries reread = parseListFile(again);
    FUZZ_CHECK(reread.entries == parsed.entries || marked, "the entries written as a list read back the same");
    return 0;
}
