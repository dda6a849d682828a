#include "play/Pulse.h"

#include <cmath>
#include <numbers>

#include "runtime/Element.h"

namespace bingo {

void Pulse::Tick(float dt) {
    const bool pulsing = when_ && when_();
    if (!pulsing) {
        if (pulsing_) {
            GetElement().SetScale(1.0f, 1.0f);
        }
        pulsing_ = false;
        time_ = 0.0f;
        return;
    }
    pulsing_ = true;
    time_ += dt;
    // From its own size up and back: 1 - cos rises smoothly from 0.
    const float swell =
        kSwell * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * time_ / kSeconds));
    GetElement().SetScale(1.0f + swell, 1.0f + swell);
}

}  // namespace bingo
