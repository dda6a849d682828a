#include "runtime/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace bingo {

FramePacer::Wait FramePacer::After(double spent, bool presented, double quiet) const {
    const double rest = presented ? 0.0 : std::max(0.0, paced_ - spent);
    if (!(quiet > paced_)) {
        return {rest, false};  // the next frame may change something
    }
    // Sleep to the frame boundary a loop that never slept would have reached when the first
    // thing falls due, so timers and waits end in the frame they would have ended in.
    const double frames = std::ceil(std::min(quiet, kLongestSleep) / paced_ -
                                    1e-9);  // not a frame late from rounding
    return {std::max(rest, frames * paced_ - spent), true};
}

double FramePacer::CatchUp(double slept) const {
    const double behind = slept - paced_;
    return behind >= paced_ ? behind : 0.0;
}

}  // namespace bingo
