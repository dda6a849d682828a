#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/game/DemoScene.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The clockwise turn from one angle to the next, in [0, 360).
float ClockwiseTurn(float from, float to) {
    return std::fmod(from - to + 720.0f, 360.0f);
}

TEST(DemoSceneTest, BallsRollWithoutSlippingAndComeBackFromTheLeft) {
    HeadlessRuntime rt;
    DemoScene scene(rt.Root(), rt.Sprites(), rt.Audio());
    rt.Step(1);
    Element& ball = scene.Ball(DemoScene::kBallCount - 1);
    const float x = ball.position.x;
    const float angle = ball.rotation;
    rt.Step(6);
    const float moved = DemoScene::kRollSpeed * 6.0f * rt.FrameTime();
    EXPECT_NEAR(ball.position.x - x, moved, 0.01f);
    const float radius = DemoScene::kBallSize * 0.5f;
    EXPECT_NEAR(ClockwiseTurn(angle, ball.rotation),
                moved / radius * 180.0f / std::numbers::pi_v<float>, 0.05f);

    // The rightmost ball leaves the canvas and returns at the left edge.
    rt.Step(120);
    EXPECT_LT(ball.position.x, x);
    EXPECT_GT(ball.position.x, -1200.0f);
}

TEST(DemoSceneTest, ButtonPlaysItsSoundAndCountsPresses) {
    HeadlessRuntime rt;
    DemoScene scene(rt.Root(), rt.Sprites(), rt.Audio());
    rt.Step(1);
    const std::string before = HeadlessRuntime::TextOf(scene.Button());
    ASSERT_TRUE(rt.Press(scene.Button()));
    EXPECT_EQ(rt.Audio().Plays().size(), 1u);
    const std::string once = HeadlessRuntime::TextOf(scene.Button());
    EXPECT_NE(once, before);
    // A tap through hit testing reaches the same button.
    EXPECT_EQ(rt.TapOn(scene.Button()), &scene.Button());
    EXPECT_EQ(scene.Presses(), 2);
    EXPECT_EQ(rt.Audio().Plays().size(), 2u);
    EXPECT_NE(HeadlessRuntime::TextOf(scene.Button()), once);
}

}  // namespace
}  // namespace bingo
