#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace bingo {

/// A one-line progress bar with the time left, redrawn in place at most ten times a second.
/// Disabled, it writes nothing at all.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool enabled, int64_t total);

    void Update(int64_t done);
    /// Clears the line.
    void Finish();

private:
    using Clock = std::chrono::steady_clock;

    std::ostream& out_;
    bool enabled_;
    int64_t total_;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
    bool drawn_ = false;
};

}  // namespace bingo
