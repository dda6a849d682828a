#pragma once

#include <string>
#include <vector>

#include "platform/DebugLog.h"

namespace bingo {

/// Keeps every line, for tests that check what was logged.
class CapturedLog final : public DebugLog {
public:
    void Write(std::string_view line) override { lines_.emplace_back(line); }

    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    /// Lines that begin with prefix.
    std::vector<std::string> WithPrefix(std::string_view prefix) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace bingo
