#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CapturedLog.h"
#include "runtime/Element.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "shell/ScreenRatio.h"

namespace bingo {
namespace {

constexpr float kTolerance = 1e-6f;

struct Fitted {
    Vec3 scale;
    float matchWeight;
    std::vector<std::string> lines;
};

// Builds a screen of width x height with the object on an element under the root, and runs
// its creation; the scaler starts at a weight that neither branch writes.
Fitted Fit(int32_t width, int32_t height, bool withScaler,
           ScreenRatio::Settings settings = ScreenRatio::Settings()) {
    HeadlessRuntime rt(width, height);
    CapturedLog log;
    rt.GetStage().Scaler().matchWeight = 0.5f;
    Element& screen = rt.Root().AddChild("screen");
    ScreenRatio& ratio = screen.AddObject<ScreenRatio>(log, settings);
    if (withScaler) {
        ratio.scaler = &rt.GetStage().Scaler();
    }
    rt.Step();
    return {screen.scale, rt.GetStage().Scaler().matchWeight, log.Lines()};
}

struct Case {
    int32_t width;
    int32_t height;
    const char* ratioText;
    bool large;
    float scaleX;
    float scaleY;
};

TEST(ScreenRatioTest, StandardSettingsFollowTheScreenShape) {
    const Case cases[] = {
        {1920, 1080, "1.777778", true, 1.0f, 1.0f},
        {2000, 1080, "1.851852", true, 1.041667f, 1.0f},
        {2160, 1080, "2", true, 1.07f, 1.0f},
        {2340, 1080, "2.166667", true, 1.07f, 1.0f},
        {1777, 1000, "1.777", false, 1.0f, 1.000438f},
        {1800, 1080, "1.666667", false, 1.0f, 1.066667f},
        {1280, 800, "1.6", false, 1.0f, 1.07f},
        {2048, 1536, "1.333333", false, 1.0f, 1.07f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Fitted f = Fit(c.width, c.height, true);
        EXPECT_EQ(f.matchWeight, c.large ? 1.0f : 0.0f);
        EXPECT_NEAR(f.scale.x, c.scaleX, kTolerance);
        EXPECT_NEAR(f.scale.y, c.scaleY, kTolerance);
        EXPECT_EQ(f.scale.z, 1.0f);
        EXPECT_GE(f.scale.x, 1.0f);  // scaleMin never binds with a scaler
        EXPECT_GE(f.scale.y, 1.0f);
        EXPECT_EQ(f.lines, (std::vector<std::string>{std::string("RATIO: ") + c.ratioText,
                                                     c.large ? "RATIO: LARGE" : "RATIO: SQUARE"}));
    }
}

TEST(ScreenRatioTest, WithoutAScalerTheWideBranchRunsAndTheScalerIsLeftAlone) {
    const Fitted f = Fit(2048, 1536, false);
    EXPECT_EQ(f.matchWeight, 0.5f);
    EXPECT_NEAR(f.scale.x, 0.93f, kTolerance);  // unbounded 0.75
    EXPECT_EQ(f.scale.y, 1.0f);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"RATIO: 1.333333", "RATIO: LARGE"}));
}

TEST(ScreenRatioTest, CrossedBoundsGiveScaleMinAndOtherDesignsAreHonoured) {
    ScreenRatio::Settings crossed;
    crossed.scaleMin = 1.2f;
    crossed.scaleMax = 1.1f;
    EXPECT_NEAR(Fit(1920, 1080, true, crossed).scale.x, 1.2f, kTolerance);
    EXPECT_NEAR(Fit(1280, 800, true, crossed).scale.y, 1.2f, kTolerance);

    // A 4:3 design on a 16:9 screen: wide, unbounded 1.333333, kept by a looser bound.
    ScreenRatio::Settings design;
    design.workWidth = 1440;
    design.workHeight = 1080;
    design.scaleMax = 1.5f;
    EXPECT_NEAR(Fit(1920, 1080, true, design).scale.x, 4.0f / 3.0f, kTolerance);
}

// A window changes shape at any time (resized, put into full screen and back): each change
// is fitted anew in the next frame, so the design is never wider or taller than the screen.
TEST(ScreenRatioTest, EveryChangeOfTheScreenSizeIsFittedAnew) {
    HeadlessRuntime rt(1920, 1080);
    CapturedLog log;
    Element& screen = rt.Root().AddChild("screen");
    screen.AddObject<ScreenRatio>(log).scaler = &rt.GetStage().Scaler();
    rt.Step();
    struct Shape {
        int32_t width;
        int32_t height;
        float matchWeight;
    };
    const Shape shapes[] = {{960, 720, 0.0f},  {1680, 720, 1.0f},  {1280, 800, 0.0f},
                            {1280, 720, 1.0f}, {2048, 1536, 0.0f}, {2520, 1080, 1.0f}};
    size_t lines = log.Lines().size();
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        rt.GetStage().Feed(InputEvent::Resize(shape.width, shape.height));
        rt.Step();
        EXPECT_EQ(rt.GetStage().Scaler().matchWeight, shape.matchWeight);
        const float unit = rt.GetStage().Scale();
        EXPECT_LE(1920.0f * screen.scale.x * unit, static_cast<float>(shape.width) + 0.5f);
        EXPECT_LE(1080.0f * screen.scale.y * unit, static_cast<float>(shape.height) + 0.5f);
        EXPECT_EQ(log.Lines().size(), lines + 2);  // the ratio and the branch, once
        lines = log.Lines().size();
        rt.Step(3);
        EXPECT_EQ(log.Lines().size(), lines);  // no change, no new fit
    }
}

}  // namespace
}  // namespace bingo
