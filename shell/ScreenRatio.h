#pragma once

#include <cstdint>

#include "platform/DebugLog.h"
#include "runtime/ScreenObject.h"
#include "runtime/UiScaler.h"

namespace bingo {

/// Fits the 16:9 design to the screen's shape: the UI scaler follows the height on wider
/// screens and the width on squarer ones, and the element it is attached to is stretched
/// along the other axis to take up part of the margin, within scaleMin and scaleMax. It fits
/// when created and again in the first frame after every change of the screen's size (a
/// window resized or put into full screen), choosing anew, so that what does not fill the
/// screen is bordered, never cut.
class ScreenRatio : public ScreenObject {
public:
    /// The defaults a deployment provides.
    struct Settings {
        int32_t workWidth = 1920;
        int32_t workHeight = 1080;
        float scaleMin = 0.93f;
        float scaleMax = 1.07f;
    };

    /// log is not owned and must outlive the object.
    ScreenRatio(DebugLog& log, Settings settings);
    /// With the standard settings.
    explicit ScreenRatio(DebugLog& log);

    int32_t workWidth;
    int32_t workHeight;
    float scaleMin;
    float scaleMax;
    /// Layout reference; absent, the scaler is left alone and the wide branch runs.
    UiScaler* scaler = nullptr;

    void OnCreate() override;
    /// Fits again when the screen's size differs from the one last fitted.
    void Tick(float dt) override;
    /// A new size comes with the input.
    double ChangesIn() const override { return kNever; }

    /// Off, it leaves the scaler and its element alone, for a layout of another shape that
    /// fits the screen itself; back on, it fits at once. On at start.
    void SetActive(bool on);
    bool IsActive() const { return active_; }

    /// Horizontal stretch for screens wider than the design.
    void RatioLarge();
    /// Vertical stretch for screens that are not wider than the design.
    void RatioSquare();

private:
    void Fit();
    float Bound(float s) const;

    DebugLog* log_;
    int32_t fittedWidth_ = 0;
    int32_t fittedHeight_ = 0;
    bool active_ = true;
};

}  // namespace bingo
