/*
 * Writes each line to standard error, unless quiet, and to an appended file when one could be
 * opened, flushed line by line so that a crash loses little.
 */
#include "platform/StderrLog.h"

namespace bingo {

StderrLog::StderrLog(const std::string& filePath) : file_(std::fopen(filePath.c_str(), "a")) {}

StderrLog::~StderrLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void StderrLog::Write(std::string_view line) {
    if (!quiet_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
    if (file_ != nullptr) {
        std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(file_);
    }
}

}  // namespace bingo
