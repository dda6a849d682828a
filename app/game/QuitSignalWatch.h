#pragma once

#include "runtime/ScreenObject.h"

namespace bingo {

/// Turns an arrived quit signal into the stage's quit, in the frame after it arrived. Attach
/// it to an element that stays shown (the stage's root).
class QuitSignalWatch : public ScreenObject {
public:
    void Tick(float dt) override;
    /// A signal wakes no loop: one asleep sees it at its next wake-up, a fraction of a second
    /// later.
    double ChangesIn() const override { return kNever; }
};

}  // namespace bingo
