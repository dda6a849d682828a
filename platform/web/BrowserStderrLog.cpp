#include <cstdio>

#include "platform/StderrLog.h"

// Hands a debug line to the page, which shows it in the console only when asked to (see web/):
// standard error there is the console, where a player's browser would show every line.
extern "C" void bingo_debug_line(const char* text, int length);

namespace bingo {

StderrLog::StderrLog(const std::string& filePath) : file_(std::fopen(filePath.c_str(), "a")) {}

StderrLog::~StderrLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void StderrLog::Write(std::string_view line) {
    if (!quiet_) {
        bingo_debug_line(line.data(), static_cast<int>(line.size()));
    }
    if (file_ != nullptr) {
        std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(file_);
    }
}

}  // namespace bingo
