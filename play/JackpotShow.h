#pragma once

#include <cstdint>
#include <vector>

#include "play/Celebration.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The life of the jackpot celebration while it is shown: a shower of gold coins that fall,
/// turn and fall again, and a caption that swells and settles. It only draws; how long the
/// celebration stands and what it counts belong to the jackpot count-up.
class JackpotShow : public ScreenObject {
public:
    static constexpr float kPulseSeconds = 0.8f;

    /// Layout references: the coins (children of the celebration, each with an image) and the
    /// caption.
    std::vector<Element*> coins;
    Element* caption = nullptr;
    /// How far the coins fall, top to bottom, in the celebration's units.
    float fallHeight = 540.0f;
    float coinSpeed = 260.0f;  // units per second
    /// How lively it moves; unset: lively.
    const CelebrationStyle* style = nullptr;

    /// How long the celebration has been shown, all its showings together.
    float Time() const { return time_; }

    void Tick(float dt) override;
    void RemapReferences(const CloneMap& map) override;

private:
    float time_ = 0.0f;
};

}  // namespace bingo
