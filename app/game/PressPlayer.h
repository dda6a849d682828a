#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <vector>

#include "app/game/PressScript.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Carries out a press script, each step in its frame, the way the player would: `press`
/// does one step and answers false when the button did not take the press (hidden or not
/// pressable at that moment); a note saying so goes to notes (when set). Attach it after the
/// screens so that they have set themselves up and ticked before the frame's presses.
class PressPlayer : public ScreenObject {
public:
    using PressFunction = std::function<bool(const PressStep&)>;

    PressPlayer(std::vector<PressStep> steps, PressFunction press, std::ostream* notes)
        : steps_(std::move(steps)), press_(std::move(press)), notes_(notes) {}

    void Tick(float dt) override;
    /// Its steps are counted in frames: they must come while steps are left.
    double ChangesIn() const override { return next_ < steps_.size() ? 0.0 : kNever; }

    /// Steps done so far, refused ones included.
    std::size_t Done() const { return next_; }
    /// Steps that were taken.
    int32_t Taken() const { return taken_; }

private:
    std::vector<PressStep> steps_;
    PressFunction press_;
    std::ostream* notes_ = nullptr;
    std::size_t next_ = 0;
    int32_t taken_ = 0;
};

}  // namespace bingo
