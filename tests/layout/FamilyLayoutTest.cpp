#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "layout/FamilyLayout.h"
#include "platform/CapturedLog.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

TEST(FamilyLayoutTest, TheFamilyFollowsTheShapeAndTheSizeInCssPixels) {
    struct Case {
        float width;
        float height;
        LayoutFamily family;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {
             Case{1280, 720, LayoutFamily::Wide},
             Case{1024, 768, LayoutFamily::Wide},
             Case{800, 500, LayoutFamily::Wide},  // 500 high is no longer small
             Case{640, 640, LayoutFamily::Wide},  // square: not taller than wide
             Case{800, 480, LayoutFamily::Compact},
             Case{844, 390, LayoutFamily::Compact},
             Case{499, 499, LayoutFamily::Compact},
             Case{390, 844, LayoutFamily::Portrait},
             Case{768, 1024, LayoutFamily::Portrait},
             Case{640, 641, LayoutFamily::Portrait},
             Case{0, 0, LayoutFamily::Wide},
             Case{nan, 390, LayoutFamily::Wide},
         }) {
        EXPECT_EQ(ChooseFamily(c.width, c.height), c.family) << c.width << " x " << c.height;
    }
}

// A screen with a box, a row of two items of different sizes and a panel; the compact family
// anchors the box to the top-left corner, resizes the items and hides the panel, the portrait
// family anchors the box to the bottom edge.
constexpr auto kCompactPlaces = std::to_array<Place>({
    Place("box").At(Anchor::TopLeft, 100, -100).Size(300, 200).Font(40).Flow(),
    Place("row/item").Size(80, 80),
    Place("row/item#1").Pos(90, 0),
    Place("panel").Hide(),
});
constexpr auto kPortraitPlaces = std::to_array<Place>({
    Place("box").At(Anchor::Bottom, 0, 100).Scale(2),
});
constexpr auto kCompactGroups = std::to_array<PlaceGroup>({{"screens/screen", kCompactPlaces}});
constexpr auto kPortraitGroups = std::to_array<PlaceGroup>({{"screens/screen", kPortraitPlaces}});
constexpr FamilyTable kCompact{2000, 1000, kCompactGroups};
constexpr FamilyTable kPortrait{1000, 2000, kPortraitGroups};

class FamilyLayoutSwitch : public ::testing::Test {
protected:
    FamilyLayoutSwitch()
        : holder(rt.Root().AddChild("screens")),
          families(holder.AddObject<FamilyLayout>()),
          ratio(holder.AddObject<ScreenRatio>(log)),
          screen(holder.AddChild("screen")),
          box(screen.AddChild("box")),
          row(screen.AddChild("row")),
          panel(screen.AddChild("panel")) {
        ratio.scaler = &rt.GetStage().Scaler();
        families.scaler = &rt.GetStage().Scaler();
        families.ratio = &ratio;
        families.compact = &kCompact;
        families.portrait = &kPortrait;
        box.SetPosition(10, 20);
        box.SetSize(100, 50);
        box.text = Text{"BOX", 30.0f, Color{}, {}};
        row.AddChild("item").SetSize(40, 40);
        row.AddChild("item").SetSize(60, 60);
        row.Child(1)->SetPosition(50, 0);
    }

    void Resize(int32_t width, int32_t height) {
        rt.GetStage().Feed(InputEvent::Resize(width, height));
        rt.Step();
    }

    HeadlessRuntime rt{1920, 1080};
    CapturedLog log;
    Element& holder;
    FamilyLayout& families;
    ScreenRatio& ratio;
    Element& screen;
    Element& box;
    Element& row;
    Element& panel;
};

TEST_F(FamilyLayoutSwitch, MovesTheSameElementsAndPutsBackWhatTheBuildersMade) {
    rt.Step();
    EXPECT_EQ(families.Family(), LayoutFamily::Wide);
    EXPECT_EQ(box.position.x, 10.0f);

    // 844 x 390 is wider than the 2:1 canvas: it follows the height, and shows 2164 units across.
    Resize(844, 390);
    ASSERT_EQ(families.Family(), LayoutFamily::Compact);
    EXPECT_FALSE(ratio.IsActive());
    EXPECT_EQ(holder.scale.x, 1.0f);
    EXPECT_FLOAT_EQ(rt.GetStage().Scale(), 0.39f);
    EXPECT_NEAR(box.position.x, -844.0f / 0.39f / 2.0f + 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(box.position.y, 400.0f);
    EXPECT_EQ(box.size.x, 300.0f);
    EXPECT_EQ(box.text->fontSize, 40.0f);
    EXPECT_EQ(box.text->wrap, TextWrap::Flow);
    EXPECT_EQ(row.Child(0)->size.x, 80.0f);
    EXPECT_EQ(row.Child(1)->size.x, 80.0f);
    EXPECT_EQ(row.Child(1)->position.x, 90.0f);
    EXPECT_FALSE(panel.IsShown());
    // An element made while the family is shown is a copy of one already placed.
    row.Child(0)->CloneInto(row);

    // Within the family the anchors follow the screen: 936 x 390 shows 2400 units.
    Resize(936, 390);
    EXPECT_NEAR(box.position.x, -1200.0f + 100.0f, 0.01f);

    Resize(390, 844);
    ASSERT_EQ(families.Family(), LayoutFamily::Portrait);
    EXPECT_FLOAT_EQ(box.position.y, -844.0f / 0.39f / 2.0f + 100.0f);
    EXPECT_EQ(box.scale.x, 2.0f);
    EXPECT_EQ(box.size.x, 100.0f);  // what only the compact family changed is back
    EXPECT_EQ(box.text->fontSize, 30.0f);
    EXPECT_EQ(box.text->wrap, TextWrap::None);
    EXPECT_EQ(row.Child(1)->size.x, 60.0f);
    EXPECT_EQ(row.Child(2)->size.x, 40.0f);
    EXPECT_TRUE(panel.IsShown());

    Resize(1920, 1080);
    ASSERT_EQ(families.Family(), LayoutFamily::Wide);
    EXPECT_TRUE(ratio.IsActive());
    EXPECT_EQ(rt.GetStage().Scaler().referenceWidth, 1920.0f);
    EXPECT_EQ(rt.GetStage().Scaler().referenceHeight, 1080.0f);
    EXPECT_EQ(box.position.x, 10.0f);
    EXPECT_EQ(box.position.y, 20.0f);
    EXPECT_EQ(box.scale.x, 1.0f);
    EXPECT_EQ(row.Child(1)->position.x, 50.0f);
}

TEST_F(FamilyLayoutSwitch, TheScreenInCssPixelsDecidesAtAnyPixelRatio) {
    // 1688 x 780 screen pixels at a ratio of 2 are a phone held sideways.
    rt.GetStage().SetPixelRatio(2.0f);
    Resize(1688, 780);
    EXPECT_EQ(families.Family(), LayoutFamily::Compact);
    EXPECT_FALSE(panel.IsShown());
    rt.GetStage().SetPixelRatio(1.0f);
    rt.Step();
    EXPECT_EQ(families.Family(), LayoutFamily::Wide);
    EXPECT_TRUE(panel.IsShown());
}

}  // namespace
}  // namespace bingo
