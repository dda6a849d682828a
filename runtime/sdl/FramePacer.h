#pragma once

namespace bingo {

/// How the window's loop spaces its frames: one every `paced` seconds (the display's refresh
/// with vsync, 1/60 without), except that frames the stage says would change nothing are
/// slept through, up to the frame where something is due (or at most kLongestSleep), a sleep
/// that input cuts short.
class FramePacer {
public:
    /// The longest sleep, in seconds: what nothing wakes (a quit signal) waits no longer.
    static constexpr double kLongestSleep = 0.25;

    struct Wait {
        double seconds = 0.0;  // from now
        bool sleep = false;    // frames are skipped: input may cut the wait short
    };

    explicit FramePacer(double paced) : paced_(paced) {}

    double Paced() const { return paced_; }

    /// After a frame that began `spent` seconds ago: how long to wait before the next one.
    /// `presented` when the frame's present already waited for the display; `quiet` is the
    /// stage's QuietFor.
    Wait After(double spent, bool presented, double quiet) const;

    /// The time of the frame that runs the frames slept through, as one, when input ended a
    /// sleep `slept` seconds after the last frame began: all of it but the one frame left for
    /// the input's own frame; 0 when no whole frame was slept through.
    double CatchUp(double slept) const;

private:
    double paced_;
};

}  // namespace bingo
