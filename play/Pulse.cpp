/*
 * Scales the element along a cosine while the condition holds, and puts its size back once when it
 * stops.
 */
#include "play/Pulse.h"

#include <cmath>
#include <numbers>

#include "runtime/Element.h"

namespace bingo {

void Pulse::Tick(float dt) {
    Element& element = GetElement();
    const bool pulsing = when_ && when_();
    if (!pulsing) {
        if (pulsing_) {
            element.SetScale(baseX_, baseY_);
        }
        pulsing_ = false;
        time_ = 0.0f;
        return;
    }
    // The size is taken only as a swell begins; reading it every frame would compound the scaling.
    if (!pulsing_) {
        baseX_ = element.scale.x;
        baseY_ = element.scale.y;
        pulsing_ = true;
    }
    time_ += dt;
    // From its own size up and back: 1 - cos rises smoothly from 0.
    const float swell =
        1.0f +
        kSwell * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * time_ / kSeconds));
    // At 0.6 seconds, half a period, the factor peaks at 1.07.
    element.SetScale(baseX_ * swell, baseY_ * swell);
}

}  // namespace bingo
