/*
 * Builds small element trees on a headless runtime and checks the flat list that VisibleElements
 * makes of them: slash-joined paths, boxes and font sizes in CSS pixels, and whether a press would
 * land. Each test finishes its tree below the root, takes the records without stepping a frame,
 * then looks entries up by path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ElementRecords.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// The result points into the caller's vector, so it holds only while that vector lives unchanged;
// nullptr means no record has this path.
const ElementRecord* Find(const std::vector<ElementRecord>& records, const std::string& path) {
    for (const ElementRecord& r : records) {
        if (r.path == path) {
            return &r;
        }
    }
    return nullptr;
}

// The sprite is written out by hand instead of loaded, so the tests need no catalog entry. The
// parent owns the returned element.
Element& AddPicture(Element& parent, const char* name, float x, float y, float w, float h) {
    Element& e = parent.AddChild(name);
    e.image = Image{Sprite{1, 8, 8}, Color{}};
    e.SetPosition(x, y);
    e.SetSize(w, h);
    return e;
}

// A 960 x 540 screen at a pixel ratio of 2: the design canvas is half a pixel a unit, a quarter
// of a CSS pixel, and the canvas centre is CSS pixel (240, 135).
class ElementRecordsTest : public ::testing::Test {
protected:
    ElementRecordsTest() : rt(960, 540) { rt.GetStage().SetPixelRatio(2.0f); }
    HeadlessRuntime rt;
};

TEST_F(ElementRecordsTest, BoxesAndFontsInCssPixelsWithPathsThatTellSiblingsApart) {
    Element& screen = rt.Root().AddChild("screen");
    screen.SetScale(2.0f, 2.0f);
    Element& first = AddPicture(screen, "cell", -100, 50, 40, 20);
    AddPicture(screen, "cell", 100, 50, 40, 20);
    first.text = Text{"12", 30.0f, Color{}, {}};
    Element& loose = screen.AddChild("label");
    loose.text = Text{"no picture", 20.0f, Color{}, {}};

    const std::vector<ElementRecord> records = VisibleElements(rt.GetStage());
    ASSERT_EQ(records.size(), 3u);
    // Siblings that share a name get their index as a suffix; a unique name such as "label" stays
    // bare.
    const ElementRecord* cell = Find(records, "screen/cell#0");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name, "cell");
    // Centre (-200, 100) units, 80 x 40 units: a quarter of that in CSS px.
    EXPECT_FLOAT_EQ(cell->x, 240.0f - 50.0f - 10.0f);
    // Canvas y runs up and CSS y runs down: 100 units up is 25 px above the centre, and half the
    // height takes the top edge to 105.
    EXPECT_FLOAT_EQ(cell->y, 135.0f - 25.0f - 5.0f);
    EXPECT_FLOAT_EQ(cell->width, 20.0f);
    EXPECT_FLOAT_EQ(cell->height, 10.0f);
    EXPECT_EQ(cell->text, "12");
    EXPECT_FLOAT_EQ(cell->fontSize, 15.0f);  // 30 units, scaled by 2, a quarter CSS px each
    EXPECT_FALSE(cell->button);
    EXPECT_NE(Find(records, "screen/cell#1"), nullptr);
    EXPECT_NE(Find(records, "screen/label"), nullptr);  // a text needs no picture
}

TEST_F(ElementRecordsTest, OnlyWhatTheWindowShowsAndOnlyPressesThatWouldLand) {
    Element& screen = rt.Root().AddChild("screen");
    Element& open = AddPicture(screen, "open", -400, 0, 100, 100);
    open.button = Button{true, [] {}};
    Element& covered = AddPicture(screen, "covered", 400, 0, 100, 100);
    covered.button = Button{true, [] {}};
    Element& refusing = AddPicture(screen, "refusing", 0, 300, 100, 100);
    refusing.button = Button{false, [] {}};
    // Added last and spanning x 250 to 550, it lies over all of "covered" (350 to 450), which
    // stays listed but can't be pressed.
    Element& cover = AddPicture(screen, "cover", 400, 0, 300, 300);
    cover.blocksPointer = true;
    AddPicture(screen, "hidden", 0, 0, 100, 100).Hide();
    Element& folded = screen.AddChild("folded");
    folded.Hide();
    AddPicture(folded, "insideHidden", 0, 0, 100, 100);
    // The canvas ends 960 units right of its centre, and this box starts at 1950.
    AddPicture(screen, "offScreen", 2000, 0, 100, 100);
    AddPicture(screen, "clear", 0, -300, 100, 100).image->color.a = 0.0f;

    const std::vector<ElementRecord> records = VisibleElements(rt.GetStage());
    std::vector<std::string> paths;
    for (const ElementRecord& r : records) {
        paths.push_back(r.path);
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"screen/open", "screen/covered", "screen/refusing",
                                               "screen/cover"}));
    EXPECT_TRUE(Find(records, "screen/open")->pressable);
    EXPECT_FALSE(Find(records, "screen/covered")->pressable);
    EXPECT_TRUE(Find(records, "screen/covered")->button);
    EXPECT_FALSE(Find(records, "screen/refusing")->pressable);
    EXPECT_TRUE(Find(records, "screen/refusing")->looksDisabled);
}

}  // namespace
}  // namespace bingo
