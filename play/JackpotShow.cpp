#include "play/JackpotShow.h"

#include <cmath>
#include <numbers>

namespace bingo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPulse = 0.07f;

// A fixed spread in 0 to 1 for coin k: the shower looks random but repeats exactly.
float Spread(int32_t k, int32_t salt) {
    const uint32_t h =
        static_cast<uint32_t>(k) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
    return static_cast<float>((h >> 8) & 0xFFFFu) / 65535.0f;
}

}  // namespace

void JackpotShow::Tick(float dt) {
    time_ += dt;
    for (int32_t k = 0; k < static_cast<int32_t>(coins.size()); ++k) {
        PlaceCoin(k);
    }
    if (caption != nullptr) {
        const float s = 1.0f + kPulse * std::sin(2.0f * kPi * time_ / kPulseSeconds);
        caption->SetScale(s, s);
    }
}

void JackpotShow::PlaceCoin(int32_t k) {
    Element* coin = coins[static_cast<size_t>(k)];
    if (coin == nullptr) {
        return;
    }
    const float width = GetElement().size.x;
    const float speed = coinSpeed * (0.75f + 0.5f * Spread(k, 1));
    // Each coin starts at its own height, so the shower is full from the first frame.
    const float travelled = std::fmod(time_ * speed + Spread(k, 2) * fallHeight, fallHeight);
    const float x = (Spread(k, 3) - 0.5f) * width * 0.92f;
    const float y = fallHeight * 0.5f - travelled;
    const float sway = 18.0f * std::sin(time_ * 2.3f + 6.0f * Spread(k, 4));
    coin->SetPosition(x + sway, y);
    // Turning over: the face narrows to its edge and widens again.
    const float turn = std::cos(time_ * (3.0f + 3.0f * Spread(k, 5)) + 6.0f * Spread(k, 6));
    coin->SetScale(std::fmax(std::fabs(turn), 0.12f), 1.0f);
}

void JackpotShow::RemapReferences(const CloneMap& map) {
    for (Element*& coin : coins) {
        map.Remap(coin);
    }
    map.Remap(caption);
}

}  // namespace bingo
