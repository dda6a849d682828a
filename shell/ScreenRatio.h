#pragma once

#include <cstdint>

#include "platform/DebugLog.h"
#include "runtime/ScreenObject.h"
#include "runtime/UiScaler.h"

namespace bingo {

/// Fits the 16:9 design to the screen's shape once, when created: the UI scaler follows the
/// height on wider screens and the width on squarer ones, and the element it is attached to
/// is stretched along the other axis to take up part of the margin, within scaleMin and
/// scaleMax. A later change of the screen size is not followed.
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

    /// Horizontal stretch for screens wider than the design.
    void RatioLarge();
    /// Vertical stretch for screens that are not wider than the design.
    void RatioSquare();

private:
    float Bound(float s) const;

    DebugLog* log_;
};

}  // namespace bingo
