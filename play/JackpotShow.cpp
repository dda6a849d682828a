/*
 * Animates the jackpot celebration on each tick, moving the coins and swelling the caption as far
 * as the chosen style allows.
 */
#include "play/JackpotShow.h"

#include <cmath>
#include <numbers>

#include "play/CoinShower.h"

namespace bingo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPulse = 0.07f;

}  // namespace

void JackpotShow::Tick(float dt) {
    time_ += dt;
    const JackpotLook look = JackpotLookOf(style != nullptr ? *style : CelebrationStyle::Lively());
    const float width = GetElement().size.x;
    for (int32_t k = 0; k < static_cast<int32_t>(coins.size()); ++k) {
        Element* coin = coins[static_cast<size_t>(k)];
        if (coin == nullptr) {
            continue;
        }
        // Set on every tick, so a change of style shows at the next one.
        coin->SetShown(look.coins);
        if (look.coins) {
            PlaceCoin(*coin, k, time_, width, fallHeight, coinSpeed);
        }
    }
    if (caption != nullptr) {
        // The scale swings between 0.93 and 1.07; without the swell it is put back to 1.
        const float s =
            look.swell ? 1.0f + kPulse * std::sin(2.0f * kPi * time_ / kPulseSeconds) : 1.0f;
        caption->SetScale(s, s);
    }
}

// Points a clone at its own coins and caption instead of the original's.
void JackpotShow::RemapReferences(const CloneMap& map) {
    for (Element*& coin : coins) {
        map.Remap(coin);
    }
    map.Remap(caption);
}

}  // namespace bingo
