#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The screen is the design size, so one layout unit is one pixel and the canvas origin
// is pixel (960, 540); pixel y runs down.
Vec2 Pixel(float x, float y) {
    return {960.0f + x, 540.0f - y};
}

struct HitCase {
    const char* name;
    float px, py;  // layout units from the canvas centre
    bool hit;
};

class RotatedScaledButton : public ::testing::TestWithParam<HitCase> {};

// A 200 x 40 button, scaled 1.5 x 2 (300 x 80) and turned 90 degrees counter-clockwise
// inside a parent at (100, 50): it now stands upright, 80 wide and 300 tall.
TEST_P(RotatedScaledButton, HitsOnlyItsTurnedRectangle) {
    HeadlessRuntime rt;
    Element& parent = rt.Root().AddChild();
    parent.SetPosition(100, 50);
    Element& button = parent.AddChild();
    button.SetSize(200, 40);
    button.SetScale(1.5f, 2.0f);
    button.SetRotation(90);
    int clicks = 0;
    button.button = Button{true, [&] { ++clicks; }};

    const HitCase& c = GetParam();
    const Vec2 p = Pixel(c.px, c.py);
    EXPECT_EQ(rt.GetStage().ButtonAt(p.x, p.y), c.hit ? &button : nullptr);
    EXPECT_EQ(rt.PressAt(p.x, p.y) != nullptr, c.hit);
    EXPECT_EQ(clicks, c.hit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Points, RotatedScaledButton,
    ::testing::Values(HitCase{"Centre", 100, 50, true}, HitCase{"NearTop", 100, 195, true},
                      HitCase{"NearBottom", 100, -95, true}, HitCase{"NearRight", 138, 50, true},
                      HitCase{"PastRight", 142, 50, false},
                      HitCase{"WhereUnturnedWouldBe", 240, 50, false},
                      HitCase{"PastTop", 100, 205, false}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(HitTest, MirroredParentAndScreenScaleAreTakenIntoAccount) {
    HeadlessRuntime rt(960, 540);  // half the design: half a pixel per unit
    Element& parent = rt.Root().AddChild();
    parent.SetScale(-1, 1);  // mirrored: the child at x = 300 lands on the left
    Element& button = parent.AddChild();
    button.SetPosition(300, 0);
    button.SetSize(100, 100);
    button.button = Button{true, [] {}};
    EXPECT_EQ(rt.GetStage().ButtonAt(480 - 150, 270), &button);
    EXPECT_EQ(rt.GetStage().ButtonAt(480 - 150 + 24, 270 + 24), &button);
    EXPECT_EQ(rt.GetStage().ButtonAt(480 - 150 + 26, 270), nullptr);
    EXPECT_EQ(rt.GetStage().ButtonAt(480 + 150, 270), nullptr);
}

TEST(HitTest, TopMostShownPressableButtonTakesTheClick) {
    HeadlessRuntime rt;
    std::vector<std::string> clicks;
    auto add = [&](Element& parent, const char* name) -> Element& {
        Element& e = parent.AddChild(name);
        e.button = Button{true, [&clicks, name] { clicks.push_back(name); }};
        return e;
    };
    Element& below = add(rt.Root(), "below");
    Element& middle = add(rt.Root(), "middle");
    Element& top = add(middle, "top");  // a child draws over its parent

    const Vec2 p = Pixel(0, 0);
    EXPECT_EQ(rt.PressAt(p.x, p.y), &top);
    top.button->pressable = false;  // a disabled button lets the click through
    EXPECT_EQ(rt.PressAt(p.x, p.y), &middle);
    middle.Hide();  // hiding takes the whole subtree out
    EXPECT_EQ(rt.PressAt(p.x, p.y), &below);

    // A shown pointer-blocking panel on top swallows the click.
    Element& panel = rt.Root().AddChild("panel");
    panel.blocksPointer = true;
    EXPECT_EQ(rt.PressAt(p.x, p.y), nullptr);
    EXPECT_FALSE(rt.Press(top));  // pressing by reference keeps the same rules
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "middle", "below"}));
}

TEST(HitTest, PointerDownThenUpOnTheSameButtonClicksInTheNextFrame) {
    HeadlessRuntime rt;
    rt.Sprites().AddSprite("btn");
    Element& a = rt.Root().AddChild("a");
    a.SetPosition(-300, 0);
    a.image = Image{rt.Sprites().Load("btn"), {}};
    Element& b = rt.Root().AddChild("b");
    b.SetPosition(300, 0);
    std::vector<std::string> clicks;
    a.button = Button{true, [&] { clicks.push_back("a"); }};
    b.button = Button{true, [&] { clicks.push_back("b"); }};
    rt.Painter().SetRecording(true);

    Stage& stage = rt.GetStage();
    const Vec2 pa = Pixel(-300, 0);
    const Vec2 pb = Pixel(300, 0);
    stage.Feed(InputEvent::PointerDown(pa.x, pa.y));
    EXPECT_EQ(stage.PressedButton(), nullptr);  // queued, not yet handled
    rt.Step();
    EXPECT_EQ(stage.PressedButton(), &a);
    ASSERT_EQ(rt.Painter().Images().size(), 1u);
    EXPECT_TRUE(rt.Painter().Images()[0].pressed);
    stage.Feed(InputEvent::PointerUp(pa.x, pa.y));
    rt.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(rt.Painter().Images()[0].pressed);

    // Down on one button, up on another: no click.
    stage.Feed(InputEvent::PointerDown(pa.x, pa.y));
    stage.Feed(InputEvent::PointerUp(pb.x, pb.y));
    rt.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    a.button->pressable = false;
    rt.Step();
    EXPECT_TRUE(rt.Painter().Images()[0].disabled);
}

TEST(HitTest, KeysAndQuitReachTheStageInTheInputStep) {
    HeadlessRuntime rt;
    std::vector<Key> keys;
    rt.GetStage().AddKeyListener([&](Key k) { keys.push_back(k); });
    rt.GetStage().Feed(InputEvent::KeyDown(Key::Space));
    rt.GetStage().Feed(InputEvent::KeyDown(Key::F11));
    rt.GetStage().Feed(InputEvent::Resize(1280, 800));
    rt.GetStage().Feed(InputEvent::Quit());
    EXPECT_FALSE(rt.GetStage().QuitRequested());
    rt.Step();
    EXPECT_EQ(keys, (std::vector<Key>{Key::Space, Key::F11}));
    EXPECT_EQ(rt.GetStage().ScreenWidth(), 1280);
    EXPECT_EQ(rt.GetStage().ScreenHeight(), 800);
    EXPECT_TRUE(rt.GetStage().QuitRequested());
}

}  // namespace
}  // namespace bingo
