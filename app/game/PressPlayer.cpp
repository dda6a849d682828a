/*
 * Plays scripted steps against the stage's frame counter, handing each due one to the press
 * callback.
 */
#include "app/game/PressPlayer.h"

#include <ostream>

#include "runtime/Stage.h"

namespace bingo {

void PressPlayer::Tick(float dt) {
    (void)dt;
    const Stage* stage = GetStage();
    if (stage == nullptr) {
        return;
    }
    const auto frame = static_cast<int64_t>(stage->FrameCount());
    // A step whose frame has already passed still runs. It counts as done before the press, so a
    // refused one is not retried.
    while (next_ < steps_.size() && steps_[next_].frame <= frame) {
        const PressStep& step = steps_[next_];
        ++next_;
        if (press_(step)) {
            ++taken_;
        } else if (notes_ != nullptr) {
            *notes_ << "videobingo: frame " << frame << ": " << step.command
                    << " was not pressable\n";
        }
    }
}

}  // namespace bingo
