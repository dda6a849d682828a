/*
 * Shows a run's progress as a single terminal line that Update rewrites in place, with the time
 * left judged from the pace since construction. Finish wipes that line if one was ever drawn.
 */
#include "app/sim/ProgressBar.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace bingo {

namespace {

constexpr int kWidth = 30;

// Rounds to the nearest second and shows hours from 3600 s on: 59.6 gives 1:00, 3725.4 gives
// 1:02:05.
std::string Duration(double seconds) {
    const auto total = static_cast<int64_t>(seconds + 0.5);
    if (total >= 3600) {
        return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
    }
    return fmt::format("{}:{:02}", total / 60, total % 60);
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled, int64_t total)
    : out_(out), enabled_(enabled), total_(std::max<int64_t>(total, 1)), start_(Clock::now()) {}

void ProgressBar::Update(int64_t done) {
    if (!enabled_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (drawn_ && now - lastDraw_ < std::chrono::milliseconds(100)) {
        return;
    }
    lastDraw_ = now;
    drawn_ = true;
    const double share =
        std::clamp(static_cast<double>(done) / static_cast<double>(total_), 0.0, 1.0);
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const int filled = static_cast<int>(share * kWidth);
    // At 25 of 100 after 10 s the share is 0.25, so 7 of 30 cells fill and 10 * 0.75 / 0.25 leaves
    // 0:30. With nothing done the division would be by zero.
    const std::string left =
        done > 0 ? Duration(elapsed * (1.0 - share) / share) : std::string("--:--");
    out_ << fmt::format("\r[{}{}] {:5.1f}%  {} / {} hands  {} left \x1b[K",
                        std::string(static_cast<size_t>(filled), '#'),
                        std::string(static_cast<size_t>(kWidth - filled), '.'), share * 100.0, done,
                        total_, left)
         << std::flush;
}

void ProgressBar::Finish() {
    if (enabled_ && drawn_) {
        out_ << "\r\x1b[K" << std::flush;
    }
}

}  // namespace bingo
