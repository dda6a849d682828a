#pragma once

#include <functional>
#include <utility>

#include "runtime/ScreenObject.h"

namespace bingo {

/// Swells its element a little and lets it settle, slowly (well under one swell a second),
/// while `when` holds: a button or a prompt that waits for the player. Back to the size it
/// had when the swelling began otherwise.
class Pulse : public ScreenObject {
public:
    static constexpr float kSeconds = 1.2f;
    static constexpr float kSwell = 0.07f;

    explicit Pulse(std::function<bool()> when) : when_(std::move(when)) {}

    void Tick(float dt) override;
    /// It swells in every frame while it waits for the player, and then once more to settle.
    double ChangesIn() const override { return pulsing_ || (when_ && when_()) ? 0.0 : kNever; }

private:
    std::function<bool()> when_;
    float time_ = 0.0f;
    bool pulsing_ = false;
    float baseX_ = 1.0f;
    float baseY_ = 1.0f;
};

}  // namespace bingo
