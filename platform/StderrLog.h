#pragma once

#include <cstdio>
#include <string>

#include "platform/DebugLog.h"

namespace bingo {

/// The desktop debug log: standard error, and a file too when one is given.
class StderrLog final : public DebugLog {
public:
    StderrLog() = default;
    explicit StderrLog(const std::string& filePath);
    ~StderrLog() override;
    StderrLog(const StderrLog&) = delete;
    StderrLog& operator=(const StderrLog&) = delete;

    void Write(std::string_view line) override;

    /// Turns the standard error copy off (the file copy stays).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

private:
    std::FILE* file_ = nullptr;
    bool quiet_ = false;
};

}  // namespace bingo
