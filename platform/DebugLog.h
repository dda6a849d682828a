#pragma once

#include <string_view>

namespace bingo {

/// Debug log of plain text lines, for developers, never shown to the player.
class DebugLog {
public:
    virtual ~DebugLog() = default;

    /// Writes one line; the line itself carries no line break.
    virtual void Write(std::string_view line) = 0;
};

}  // namespace bingo
