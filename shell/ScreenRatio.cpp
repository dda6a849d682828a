#include "shell/ScreenRatio.h"

#include <cmath>
#include <string>

#include "platform/FloatText.h"
#include "runtime/Element.h"
#include "runtime/Stage.h"

namespace bingo {

namespace {

// Just below 16 / 9, so an exact 16:9 screen counts as wide.
constexpr float kWideRatio = 1.777f;

// Seven significant digits: enough to tell the screen shapes apart in the log.
std::string Decimal(float value) {
    return GeneralText(value, 7);
}

}  // namespace

ScreenRatio::ScreenRatio(DebugLog& log) : ScreenRatio(log, Settings{}) {}

ScreenRatio::ScreenRatio(DebugLog& log, Settings settings)
    : workWidth(settings.workWidth),
      workHeight(settings.workHeight),
      scaleMin(settings.scaleMin),
      scaleMax(settings.scaleMax),
      log_(&log) {}

void ScreenRatio::OnCreate() {
    if (active_) {
        Fit();
    }
}

void ScreenRatio::Tick(float dt) {
    (void)dt;
    const Stage* stage = GetStage();
    if (active_ && stage != nullptr &&
        (stage->ScreenWidth() != fittedWidth_ || stage->ScreenHeight() != fittedHeight_)) {
        Fit();
    }
}

void ScreenRatio::SetActive(bool on) {
    const bool resumed = on && !active_;
    active_ = on;
    if (resumed && IsCreated()) {
        Fit();
    }
}

void ScreenRatio::Fit() {
    const Stage* stage = GetStage();
    if (stage == nullptr) {
        return;
    }
    fittedWidth_ = stage->ScreenWidth();
    fittedHeight_ = stage->ScreenHeight();
    const float ratio =
        static_cast<float>(stage->ScreenWidth()) / static_cast<float>(stage->ScreenHeight());
    log_->Write("RATIO: " + Decimal(ratio));
    if (ratio > kWideRatio || scaler == nullptr) {
        if (scaler != nullptr) {
            scaler->matchWeight = 1.0f;
        }
        RatioLarge();
    } else {
        scaler->matchWeight = 0.0f;
        RatioSquare();
    }
}

void ScreenRatio::RatioLarge() {
    log_->Write("RATIO: LARGE");
    const Stage* stage = GetStage();
    if (stage == nullptr) {
        return;
    }
    const float w = static_cast<float>(stage->ScreenWidth());
    const float h = static_cast<float>(stage->ScreenHeight());
    const float s = w / h * static_cast<float>(workHeight) / static_cast<float>(workWidth);
    GetElement().SetScale(Bound(s), 1.0f, 1.0f);
}

void ScreenRatio::RatioSquare() {
    log_->Write("RATIO: SQUARE");
    const Stage* stage = GetStage();
    if (stage == nullptr) {
        return;
    }
    const float w = static_cast<float>(stage->ScreenWidth());
    const float h = static_cast<float>(stage->ScreenHeight());
    const float s = h / w * static_cast<float>(workWidth) / static_cast<float>(workHeight);
    GetElement().SetScale(1.0f, Bound(s), 1.0f);
}

// Upper bound first, then the lower one, so scaleMin wins when the two cross. fmin and fmax
// pass over a NaN from an empty screen instead of spreading it into the layout.
float ScreenRatio::Bound(float s) const {
    return std::fmax(std::fmin(s, scaleMax), scaleMin);
}

}  // namespace bingo
