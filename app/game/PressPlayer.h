#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/game/PressScript.h"
#include "layout/PlayScreenLayout.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Presses the play screen's buttons as a script says, each in its frame, the way the player
/// would: a button that is not pressable at that moment refuses the press, and a note saying
/// so goes to notes (when set). Attach it after the play screen so that the screen has set
/// itself up and ticked before the frame's presses.
class PressPlayer : public ScreenObject {
public:
    PressPlayer(PlayScreen screen, std::vector<PressStep> steps, std::ostream* notes)
        : screen_(screen), steps_(std::move(steps)), notes_(notes) {}

    void Tick(float dt) override;

    /// Presses done so far, refused ones included.
    std::size_t Done() const { return next_; }
    /// Presses that reached a command.
    int32_t Taken() const { return taken_; }

private:
    PlayScreen screen_;
    std::vector<PressStep> steps_;
    std::ostream* notes_ = nullptr;
    std::size_t next_ = 0;
    int32_t taken_ = 0;
};

}  // namespace bingo
