/*
 * Builds the big display in a headless runtime and checks the tree that its controller relies on.
 * Children are reached by index, so their order is part of the contract; further tests drive the
 * controller through that tree, measure the frame and follow the messages through the device
 * languages. The controller has to be given its resources with Init before it is driven.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "layout/DisplayLayout.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "play/ResourcesCtrl.h"
#include "play/TextLang.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// True when the element's rectangle lies inside its parent's.
bool InsideParent(const Element& e) {
    const Element& p = *e.Parent();
    // Positions count from the parent's centre, so the distance of the centre plus half the size
    // must stay within half the parent. In a parent 400 wide, a child 80 wide at x 150 reaches 190
    // of 200 and fits. Scale and rotation are not taken into account.
    return std::abs(e.position.x) + e.size.x / 2.0f <= p.size.x / 2.0f &&
           std::abs(e.position.y) + e.size.y / 2.0f <= p.size.y / 2.0f;
}

class DisplayLayoutTest : public ::testing::Test {
protected:
    DisplayLayoutTest() { rt.Sprites().SetEveryNameExists(true); }

    HeadlessRuntime rt;
};

TEST_F(DisplayLayoutTest, BuildsTheEightChildrenInTheOrderTheControllerFindsThem) {
    BigDisplayCtrl& ctrl = BuildBigDisplay(rt.Root(), rt.Catalog());
    const Element& display = ctrl.GetElement();
    EXPECT_EQ(display.Parent(), &rt.Root());
    EXPECT_EQ(rt.Sprites().NameOf(display.image->sprite), "display_bg");
    EXPECT_EQ(ctrl.resources, nullptr);  // the play controller initialises it
    ASSERT_EQ(display.ChildCount(), 8);

    const char* names[] = {"bolin",      "bigBall", "extra",    "scratch",
                           "msgDroping", "msgPlay", "msgExtra", "msgPay"};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(display.Child(i)->name, names[i]);
        // The first four children are pictures; the last four are messages and must have no image
        // of their own.
        EXPECT_EQ(display.Child(i)->image.has_value(), i < 4) << names[i];
    }
    EXPECT_TRUE(display.Child(1)->Child(0)->text);
    EXPECT_TRUE(display.Child(2)->Child(0)->text);
    EXPECT_TRUE(display.Child(4)->text);
    EXPECT_TRUE(display.Child(5)->text);
    EXPECT_TRUE(display.Child(5)->outline);
    EXPECT_TRUE(display.Child(6)->Child(0)->text);
    EXPECT_TRUE(display.Child(7)->Child(0)->text);
    EXPECT_TRUE(display.Child(7)->Child(1)->text);
}

TEST_F(DisplayLayoutTest, TheControllerDrivesTheBuiltTree) {
    ResourcesCtrl res;
    res.LoadAll(rt.Catalog());
    BigDisplayCtrl& ctrl = BuildBigDisplay(rt.Root(), rt.Catalog());
    const Element& display = ctrl.GetElement();
    ctrl.Init(res);
    ctrl.SetBigBall(28, 0);
    ctrl.SetPay(750);
    EXPECT_EQ(rt.Sprites().NameOf(display.Child(1)->image->sprite), "big04");
    EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(1)->Child(0)), "28");
    EXPECT_TRUE(HeadlessRuntime::Visible(*display.Child(3)));
    EXPECT_TRUE(HeadlessRuntime::Visible(*display.Child(7)->Child(1)));
    EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(7)->Child(1)), "750");

    // One call must update two places: the price on the extra picture and the price inside its
    // message.
    ctrl.SetExtraPrice(12);
    EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(2)->Child(0)), "12");
    EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(6)->Child(0)), "12");
    EXPECT_TRUE(HeadlessRuntime::Visible(*display.Child(6)->Child(1)));
}

TEST_F(DisplayLayoutTest, FitsOnTheScreenWithEveryPictureAndMessageInsideTheFrame) {
    BigDisplayCtrl& ctrl = BuildBigDisplay(rt.Root(), rt.Catalog());
    const Element& display = ctrl.GetElement();
    // The canvas is 1920 x 1080 with its origin in the centre, so its edges lie 960 and 540 units
    // away.
    EXPECT_LE(std::abs(display.position.x) + display.size.x / 2.0f, 960.0f);
    EXPECT_LE(std::abs(display.position.y) + display.size.y / 2.0f, 540.0f);
    for (int32_t i = 0; i < display.ChildCount(); ++i) {
        EXPECT_TRUE(InsideParent(*display.Child(i))) << display.Child(i)->name;
    }
    // The big ball and its cover coincide.
    EXPECT_EQ(display.Child(1)->position, display.Child(3)->position);
    EXPECT_EQ(display.Child(1)->size, display.Child(3)->size);
}

TEST_F(DisplayLayoutTest, MessagesShowInTheDeviceLanguageOnceShown) {
    struct Case {
        const char* code;
        const char* play;
        const char* pay;
    };
    // German has no text of its own here and must fall back to English.
    const Case cases[] = {{"en", "PRESS\nPLAY", "WIN"},
                          {"pt", "APERTE\nJOGAR", "GANHO"},
                          {"es", "PULSE\nJUGAR", "PREMIO"},
                          {"de", "PRESS\nPLAY", "WIN"}};
    ResourcesCtrl res;
    res.LoadAll(rt.Catalog());
    FixedLanguage language;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        language.Set(c.code);
        BigDisplayCtrl& ctrl = BuildBigDisplay(rt.Root(), rt.Catalog());
        TextLang::UseLanguage(ctrl.GetElement(), Language(&language));
        const Element& display = ctrl.GetElement();
        // Until the message is shown, its text still holds all three languages, joined by bars in
        // the order English, Portuguese, Spanish.
        EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(5)),
                  "PRESS\nPLAY|APERTE\nJOGAR|PULSE\nJUGAR");
        ctrl.Init(res);
        ctrl.SetBolin();
        // The message is read after a step, which gives the newly shown element its turn to pick
        // the language.
        rt.Step();
        EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(5)), c.play);
        ctrl.SetPay(10);
        rt.Step();
        EXPECT_EQ(HeadlessRuntime::TextOf(*display.Child(7)->Child(0)), c.pay);
        // Each case adds another display to the same root, so the old one is hidden before the
        // next is built.
        ctrl.GetElement().Hide();
    }
}

}  // namespace
}  // namespace bingo
