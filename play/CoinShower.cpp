#include "play/CoinShower.h"

#include <cmath>

namespace bingo {
namespace {

// A fixed spread in 0 to 1 for coin k.
float Spread(int32_t k, int32_t salt) {
    const uint32_t h =
        static_cast<uint32_t>(k) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
    return static_cast<float>((h >> 8) & 0xFFFFu) / 65535.0f;
}

}  // namespace

void PlaceCoin(Element& coin, int32_t k, float time, float width, float fallHeight, float speed) {
    const float pace = speed * (0.75f + 0.5f * Spread(k, 1));
    const float travelled = std::fmod(time * pace + Spread(k, 2) * fallHeight, fallHeight);
    const float x = (Spread(k, 3) - 0.5f) * width * 0.92f;
    const float y = fallHeight * 0.5f - travelled;
    const float sway = 18.0f * std::sin(time * 2.3f + 6.0f * Spread(k, 4));
    coin.SetPosition(x + sway, y);
    // Turning over: the face narrows to its edge and widens again.
    const float turn = std::cos(time * (3.0f + 3.0f * Spread(k, 5)) + 6.0f * Spread(k, 6));
    coin.SetScale(std::fmax(std::fabs(turn), 0.12f), 1.0f);
}

}  // namespace bingo
