// kelvane-probe: reads one input path per line on standard input and
// answers one line per path on standard output, in the same order, each
// flushed at once. It ends when its input closes.
//
//   ok<TAB>length=00:00:01.08<TAB>size=160x120<TAB>container=avi<TAB>video=mpeg4
//     <TAB>audio=mp3<TAB>channels=1<TAB>bitrate=331
//   cannot open<TAB>Invalid data found when processing input
//
// Paths are UTF-8 and taken whole, blanks included; a path holding a line
// break cannot be asked for this way. Nothing is ever written to standard
// error: the library's messages are silenced.
#include "MediaFacts.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void discardLog(void *, int, const char *, va_list) {}

} // namespace

int main()
{
    av_log_set_level(AV_LOG_QUIET);
    av_log_set_callback(discardLog);
    std::ios::sync_with_stdio(false);
    std::string path;
    while (std::getline(std::cin, path)) {
        const std::string line = answerLine(readMediaFacts(path)) + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
