/*
 * Checks how layout units become pixels, first in the scaler's formula alone and then in what the
 * headless painter receives after a frame. The drawing tests build a tree, turn recording on, step
 * once and compare the recorded quads and texts with values worked out by hand. Layout y runs up
 * from the canvas centre, while pixel y runs down from the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/UiScaler.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

struct ScaleCase {
    int32_t width, height;
    float weight;
    float scale;
};

class ScalerFormula : public ::testing::TestWithParam<ScaleCase> {};

// The scale is (width / 1920)^(1 - weight) x (height / 1080)^weight. For 1280 x 1024 at 0.5 that
// is the square root of 0.6667 x 0.9481, or 0.795.
TEST_P(ScalerFormula, BlendsWidthAndHeightRatiosGeometrically) {
    const ScaleCase& c = GetParam();
    UiScaler scaler;
    scaler.matchWeight = c.weight;
    EXPECT_NEAR(scaler.Scale(c.width, c.height), c.scale, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScalerFormula,
    ::testing::Values(ScaleCase{1920, 1080, 0.0f, 1.0f}, ScaleCase{1920, 1080, 1.0f, 1.0f},
                      ScaleCase{3840, 2160, 0.5f, 2.0f},
                      ScaleCase{2160, 1080, 0.0f, 1.125f},  // follows the width
                      ScaleCase{2160, 1080, 1.0f, 1.0f},    // follows the height
                      // Half way: the geometric mean of 1280/1920 and 1024/1080.
                      ScaleCase{1280, 1024, 0.5f, 0.795046f},
                      ScaleCase{2048, 1536, 0.0f, 1.066667f},
                      ScaleCase{2048, 1536, 1.0f, 1.422222f},
                      ScaleCase{0, 1080, 0.0f, 1.0f}));  // no screen yet: no scaling

TEST(Drawing, WorldTransformComposesParentsAndTheScaler) {
    HeadlessRuntime rt(1280, 720);  // scale 2/3 with either weight
    rt.Sprites().AddSprite("ball", 32, 32);
    // Has to be on before the step for the frame's draws to be read back.
    rt.Painter().SetRecording(true);
    Element& holder = rt.Root().AddChild();
    holder.SetPosition(300, -150);
    holder.SetRotation(90);
    holder.SetScale(2, 2);
    Element& ball = holder.AddChild();
    ball.SetPosition(30, 0);  // 60 units up once the parent turns and scales it
    ball.SetSize(60, 30);
    // Turns the ball about its own centre: it adds to the parent's angle, 90 + 30 = 120, but
    // doesn't move the ball.
    ball.SetRotation(30);
    ball.image = Image{rt.Sprites().Load("ball"), Color{1, 0, 0, 0.5f}};
    rt.Step();

    ASSERT_EQ(rt.Painter().Images().size(), 1u);
    const ImageDraw& draw = rt.Painter().Images()[0];
    EXPECT_EQ(rt.Sprites().NameOf(draw.sprite), "ball");
    EXPECT_EQ(draw.color, (Color{1, 0, 0, 0.5f}));
    const float s = 2.0f / 3.0f;
    EXPECT_NEAR(draw.quad.centerX, 640 + 300 * s, 1e-3f);
    // The ball sits at -150 + 60 = -90 units, below the centre, so its pixel y is 360 + 60 = 420.
    EXPECT_NEAR(draw.quad.centerY, 360 - (-150 + 60) * s, 1e-3f);
    EXPECT_NEAR(draw.quad.width, 60 * 2 * s, 1e-3f);
    EXPECT_NEAR(draw.quad.height, 30 * 2 * s, 1e-3f);
    EXPECT_NEAR(draw.quad.angle, 120.0f, 1e-3f);
    EXPECT_FALSE(draw.quad.mirrored);
    // The stage's own position query must agree with the quad that was drawn.
    const Vec2 origin = rt.GetStage().PixelPosition(ball);
    EXPECT_NEAR(origin.x, draw.quad.centerX, 1e-3f);
    EXPECT_NEAR(origin.y, draw.quad.centerY, 1e-3f);
}

// The flip is reported as a flag beside the angle, so the 20 degrees come through unchanged and a
// painter has to apply both.
TEST(Drawing, MirroredElementKeepsItsAngleAndSaysMirrored) {
    HeadlessRuntime rt;
    rt.Sprites().AddSprite("arrow");
    rt.Painter().SetRecording(true);
    Element& e = rt.Root().AddChild();
    e.SetScale(-1, 1);
    e.SetRotation(20);
    e.image = Image{rt.Sprites().Load("arrow"), {}};
    rt.Step();
    ASSERT_EQ(rt.Painter().Images().size(), 1u);
    EXPECT_TRUE(rt.Painter().Images()[0].quad.mirrored);
    EXPECT_NEAR(rt.Painter().Images()[0].quad.angle, 20.0f, 1e-3f);
}

TEST(Drawing, TextGetsFontPixelsStretchAndEffectsInPixels) {
    HeadlessRuntime rt(960, 540);  // half a pixel per unit
    rt.Painter().SetRecording(true);
    Element& button = rt.Root().AddChild();
    button.SetScale(1, 2);
    Element& caption = button.AddChild();
    // Scales multiply down the tree, giving 0.9 across and 2 down. The font size follows the
    // vertical scale, and the stretch makes up the difference in width.
    caption.SetScale(0.9f, 1);  // the caption squeezed to 90 % of its width
    caption.text = Text{"CANCEL", 32, Color{1, 1, 0, 1}, {TextAlign::Horizontal::Left, {}}};
    caption.outline = Effect{Color{0, 0, 0, 1}, {2, -2}};
    caption.shadow = Effect{Color{0, 0, 0, 0.5f}, {4, -4}};
    Element& empty = rt.Root().AddChild();
    empty.text = Text{};  // no text: nothing drawn
    rt.Step();

    ASSERT_EQ(rt.Painter().Texts().size(), 1u);
    const auto& record = rt.Painter().Texts()[0];
    EXPECT_EQ(record.text, "CANCEL");
    EXPECT_NEAR(record.draw.fontPixels, 32.0f, 1e-4f);  // 32 units x 2 x 0.5
    EXPECT_NEAR(record.draw.stretchX, 0.45f, 1e-5f);    // 0.9 x 1 against 2
    EXPECT_EQ(record.draw.color, (Color{1, 1, 0, 1}));
    EXPECT_EQ(record.draw.align.horizontal, TextAlign::Horizontal::Left);
    ASSERT_TRUE(record.draw.outline.has_value());
    ASSERT_TRUE(record.draw.shadow.has_value());
    // Both axes use the font's factor, 2 x 0.5 = 1 pixel a unit. The squeeze isn't applied, or x
    // would be 0.9.
    EXPECT_EQ(record.draw.outline->distance, (Vec2{2, 2}));  // pixels, y down
    EXPECT_EQ(record.draw.shadow->distance, (Vec2{4, 4}));
}

// A parent is drawn before its child, so the child lies on top. The third element's sprite was
// never added, so its handle is empty and only two images are drawn.
TEST(Drawing, DrawsInTreeOrderAndSkipsEmptySprites) {
    HeadlessRuntime rt;
    rt.Sprites().AddSprite("back");
    rt.Sprites().AddSprite("front");
    rt.Painter().SetRecording(true);
    Element& back = rt.Root().AddChild();
    back.image = Image{rt.Sprites().Load("back"), {}};
    back.AddChild().image = Image{rt.Sprites().Load("front"), {}};
    rt.Root().AddChild().image = Image{rt.Sprites().Load("missing"), {}};
    rt.Step();
    ASSERT_EQ(rt.Painter().Images().size(), 2u);
    EXPECT_EQ(rt.Sprites().NameOf(rt.Painter().Images()[0].sprite), "back");
    EXPECT_EQ(rt.Sprites().NameOf(rt.Painter().Images()[1].sprite), "front");
}

}  // namespace
}  // namespace bingo
