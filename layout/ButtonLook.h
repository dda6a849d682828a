#pragma once

#include <functional>
#include <utility>

#include "runtime/Color.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Keeps a button drawn as disabled, its caption (child 0) greyed, while a press would be
/// refused: when the button cannot be pressed, or when `acts` says that its handler would
/// refuse the press at the moment. Checked every frame.
class ButtonLook : public ScreenObject {
public:
    static constexpr Color kCaptionOn{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kCaptionOff{0.72f, 0.72f, 0.76f, 1.0f};

    /// Without `acts`, only the button's own pressable state counts.
    explicit ButtonLook(std::function<bool()> acts = {}) : acts_(std::move(acts)) {}

    void Tick(float dt) override;
    /// It only follows the game's state.
    double ChangesIn() const override { return kNever; }

private:
    std::function<bool()> acts_;
};

}  // namespace bingo
