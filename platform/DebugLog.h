#pragma once

#include <string_view>

namespace bingo {

/// Debug log of plain text lines, for developers, never shown to the player.
class DebugLog {
public:
    virtual ~DebugLog() = default;

    /// Writes one line; the line itself carries no line break.
    virtual void Write(std::string_view line) = 0;

    /// False when lines are thrown away, so callers can skip formatting them.
    virtual bool Enabled() const { return true; }
};

/// A log that keeps nothing: for bulk runs where formatting would cost time.
class NullLog final : public DebugLog {
public:
    void Write(std::string_view) override {}
    bool Enabled() const override { return false; }
};

}  // namespace bingo
