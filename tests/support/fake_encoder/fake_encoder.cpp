// A scripted stand-in for the encoder, for the cases a real one cannot stage:
// exact chunking, pauses, exit codes and crashes.
//
// The script is the file named by KELVANE_FAKE_SCRIPT, one command a line:
//   write TEXT      write TEXT in one write ("\n", "\r" and "\\" are escapes)
//   sleep MS        pause
//   output TEXT     write TEXT into the last argument's file (the output path)
//   exit CODE       exit with CODE
//   crash           abort()
//   pid             write "pid=N\n", N being its own process id
// When KELVANE_FAKE_SCRIPT_DIR names a folder holding a file named after the
// input (the argument after "-i", without its folder) plus ".script", that
// file is the script instead: encoders running side by side each follow
// their own. Without a script it exits 0 at once. When KELVANE_FAKE_ARGS_LOG names a
// file, every argument is appended to it, one a line, then a line "--end--".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

static std::string unescape(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

int main(int argc, char **argv)
{
    if (const char *log = std::getenv("KELVANE_FAKE_ARGS_LOG")) {
        std::ofstream out(log, std::ios::app);
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
        out << "--end--\n";
    }
    std::ifstream script;
    if (const char *dir = std::getenv("KELVANE_FAKE_SCRIPT_DIR")) {
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::string(argv[i]) == "-i") {
                std::string input = argv[i + 1];
                input = input.substr(input.find_last_of('/') + 1);
                script.open(std::string(dir) + "/" + input + ".script");
                break;
            }
        }
    }
    if (!script.is_open()) {
        const char *scriptPath = std::getenv("KELVANE_FAKE_SCRIPT");
        if (!scriptPath)
            return 0;
        script.open(scriptPath);
    }
    std::string line;
    while (std::getline(script, line)) {
        const auto sp = line.find(' ');
        const std::string cmd = line.substr(0, sp);
        const std::string arg = sp == std::string::npos ? std::string() : line.substr(sp + 1);
        if (cmd == "write") {
            const std::string text = unescape(arg);
            if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
                return 3;
        } else if (cmd == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg.c_str())));
        } else if (cmd == "output" && argc > 1) {
            std::ofstream out(argv[argc - 1], std::ios::binary | std::ios::trunc);
            out << unescape(arg);
        } else if (cmd == "exit") {
            return std::atoi(arg.c_str());
        } else if (cmd == "crash") {
            std::abort();
        } else if (cmd == "pid") {
            const std::string text = "pid=" + std::to_string(::getpid()) + "\n";
            if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
                return 3;
        }
    }
    return 0;
}
