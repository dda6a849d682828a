/*
 * Checks the controller of the big display, run frame by frame on a headless runtime. The display
 * has two layers of four children each: a picture (idle animation, ball, extra badge, scratch
 * cover) and a message. After Init binds the resources, the Set calls choose what each layer
 * shows, while frames advance ctrlTimer and, once it passes the step length, ctrlPos. That counter
 * is shared by the idle animation and the price blink and runs on when the display changes between
 * them, so the order of calls decides which frame or colour comes next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/BigDisplayCtrl.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kOrange{1.0f, 0.7f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Both outlines have the same red, green and blue; the blink changes the alpha alone, from 0 to
// 67/255.
constexpr Color kOutlineOff{1.0f, 252.0f / 255.0f, 155.0f / 255.0f, 0.0f};
constexpr Color kOutlineOn{1.0f, 252.0f / 255.0f, 155.0f / 255.0f, 67.0f / 255.0f};

// Returns the new child, not the parent, so AddText(AddImage(...)) puts the text below the image.
Element& AddText(Element& parent, const char* name) {
    Element& e = parent.AddChild(name);
    e.text = Text{};
    return e;
}

Element& AddImage(Element& parent, const char* name) {
    Element& e = parent.AddChild(name);
    e.image = Image{};
    return e;
}

// A display element with the eight children the controller looks up, every sprite loadable.
class BigDisplayTest : public ::testing::Test {
protected:
    BigDisplayTest() {
        // Set before LoadAll, so that each sprite name it asks for is found.
        rt.Sprites().SetEveryNameExists(true);
        res.LoadAll(rt.Sprites());
        display = &rt.Root().AddChild("display");
        // The order of these eight children matters: the tests reach them by index, and Shown
        // prints them in this order, the four pictures first and the four messages after them.
        AddImage(*display, "bolin");
        AddText(AddImage(*display, "bigBall"), "bigBalNum");
        AddText(AddImage(*display, "extra"), "extraValue");
        AddImage(*display, "scratch");
        display->AddChild("msgDroping");
        AddText(*display, "msgPlay").outline = Effect{};
        AddText(display->AddChild("msgExtra"), "msgExtraValue");
        Element& pay = display->AddChild("msgPay");
        // The label comes first, which makes the value child 1 of msgPay; in the other groups the
        // value is child 0.
        AddText(pay, "label");
        AddText(pay, "msgPayValue");
        ctrl = &display->AddObject<BigDisplayCtrl>();
    }

    // Which of the eight children are shown, as "0" and "1" in child order.
    std::string Shown() const {
        std::string out;
        for (int32_t i = 0; i < BigDisplayCtrl::kChildCount; ++i) {
            out += display->Child(i)->IsShown() ? '1' : '0';
        }
        return out;
    }
    // Characters 0 to 3 are the picture layer and 4 to 7 the message layer: "01001000" splits into
    // "0100", the ball, and "1000", the dropping message.
    std::string Picture() const { return Shown().substr(0, 4); }
    std::string Messages() const { return Shown().substr(4); }

    std::string SpriteOf(const Element* e) { return rt.Sprites().NameOf(e->image->sprite); }
    static const std::string& TextOf(const Element* e) { return e->text->text; }

    // Steps frames until the step counter moves; the frames it took.
    int32_t FramesToNextStep(int32_t max = 100) {
        const int32_t before = ctrl->ctrlPos;
        for (int32_t n = 1; n <= max; ++n) {
            rt.Step();
            // Tests for a change, not an increase, because the price blink can take the counter
            // from 3 down to 0.
            if (ctrl->ctrlPos != before) {
                return n;
            }
        }
        // No step within max frames; -1 equals no frame count, so the caller's comparison fails
        // instead of the loop running on.
        return -1;
    }

    // Declared first and so destroyed last; display and ctrl are plain pointers into its element
    // tree.
    HeadlessRuntime rt;
    ResourcesCtrl res;
    Element* display = nullptr;
    BigDisplayCtrl* ctrl = nullptr;
};

TEST_F(BigDisplayTest, NothingAnimatesBeforeInitAndInitHidesBothLayers) {
    // A frame of 1 s is longer than the 0.6 s step, so five of them would move the counter if
    // anything were animating.
    rt.SetFrameTime(1.0f);
    rt.Step(5);
    EXPECT_EQ(ctrl->ctrlPos, 0);
    EXPECT_TRUE(display->Child(0)->image->sprite.Empty());

    ctrl->Init(res);
    EXPECT_EQ(ctrl->resources, &res);
    EXPECT_EQ(Shown(), "00000000");
    EXPECT_EQ(ctrl->bolin, display->Child(0));
    EXPECT_EQ(ctrl->msgPay, display->Child(7));
    EXPECT_EQ(ctrl->bigBalNum, display->Child(1)->Child(0));
    EXPECT_EQ(ctrl->extraValue, display->Child(2)->Child(0));
    EXPECT_EQ(ctrl->msgPlayOutline, display->Child(5));
    EXPECT_EQ(ctrl->msgExtraValue, display->Child(6)->Child(0));
    EXPECT_EQ(ctrl->msgPayValue, display->Child(7)->Child(1));
    EXPECT_EQ(ctrl->state, 0);
    EXPECT_EQ(ctrl->ctrlTimer, 0.0f);
}

TEST_F(BigDisplayTest, BigBallTakesTheColourGroupOfItsNumber) {
    // The groups follow (num - 1) / 9: 27 gives 2, which is big03, and 28 gives 3, which is big04
    // with a white number. 82 to 90 would give 9, but they stay with big09.
    struct Case {
        int32_t num;
        const char* sprite;
        Color color;
    };
    // Nine numbers per group; the dark balls (groups 3, 5, 7) take a white number.
    const Case cases[] = {
        {1, "big01", kBlack},  {9, "big01", kBlack},  {10, "big02", kBlack}, {18, "big02", kBlack},
        {19, "big03", kBlack}, {27, "big03", kBlack}, {28, "big04", kWhite}, {36, "big04", kWhite},
        {37, "big05", kBlack}, {45, "big05", kBlack}, {46, "big06", kWhite}, {54, "big06", kWhite},
        {55, "big07", kBlack}, {63, "big07", kBlack}, {64, "big08", kWhite}, {72, "big08", kWhite},
        {73, "big09", kBlack}, {81, "big09", kBlack}, {82, "big09", kBlack}, {90, "big09", kBlack},
    };
    ctrl->Init(res);
    // Gives the ball something to replace: SetBigBall has to hide bolin and bring the timer back
    // from 10 to 0, yet leave the dropping message up.
    ctrl->SetBolin();
    ctrl->SetDroping();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        ctrl->SetBigBall(c.num, -1);
        EXPECT_EQ(SpriteOf(ctrl->bigBall), c.sprite);
        EXPECT_EQ(TextOf(ctrl->bigBalNum), std::to_string(c.num));
        EXPECT_EQ(ctrl->bigBalNum->text->color, c.color);
        EXPECT_EQ(ctrl->state, 1);
        EXPECT_EQ(ctrl->ctrlTimer, 0.0f);
        EXPECT_EQ(Picture(), "0100");
        EXPECT_EQ(Messages(), "1000");
    }
}

TEST_F(BigDisplayTest, ScratchCoverShowsOnlyForTheSevenCoverPositions) {
    struct Case {
        int32_t pos;
        const char* sprite;  // nullptr: no cover
    };
    // The sprite number is the position plus one, so 5 shows bola_esp06; from 7 up and below 0
    // there is no cover.
    const Case cases[] = {{0, "bola_esp01"}, {1, "bola_esp02"}, {5, "bola_esp06"},
                          {6, "bola_esp07"}, {7, nullptr},      {-1, nullptr},
                          {-7, nullptr},     {100, nullptr}};
    ctrl->Init(res);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        // Without this call the cover would be hidden from the start, and the cases with no cover
        // would pass even if SetBigBall failed to take an old one down.
        ctrl->SetBigBall(40, 0);  // a cover from the step before
        ctrl->SetBigBall(41, c.pos);
        EXPECT_EQ(ctrl->scratch->IsShown(), c.sprite != nullptr);
        if (c.sprite != nullptr) {
            EXPECT_EQ(SpriteOf(ctrl->scratch), c.sprite);
        }
        EXPECT_TRUE(ctrl->bigBall->IsShown());
        EXPECT_EQ(TextOf(ctrl->bigBalNum), "41");
    }
}

TEST_F(BigDisplayTest, IdleAnimationStepsOnTheNextFrameThenEverySixTenths) {
    ctrl->Init(res);
    ctrl->SetBolin();
    EXPECT_EQ(ctrl->state, 0);
    // 10 is far past the 0.6 step length, which is what makes the first step due on the very next
    // frame.
    EXPECT_EQ(ctrl->ctrlTimer, 10.0f);
    EXPECT_EQ(ctrl->animBolin, 1);
    EXPECT_EQ(Shown(), "10000100");

    // The first step comes whatever the frame time.
    rt.SetFrameTime(0.001f);
    ASSERT_EQ(FramesToNextStep(), 1);

    // 0.3 + 0.3 is exactly 0.6 in floats: not past it, so a step takes three frames.
    rt.SetFrameTime(0.3f);
    // The list starts with the sprite of step 1, already taken above; the loop adds steps 2 to 12.
    std::vector<std::string> frames{SpriteOf(ctrl->bolin)};
    for (int32_t pos = 2; pos <= 12; ++pos) {
        ASSERT_EQ(FramesToNextStep(), 3) << "step " << pos;
        frames.push_back(SpriteOf(ctrl->bolin));
    }
    // Animation 1 is entries 2 (five steps) and 3 (one step), ctrlPos running 1 to 12.
    const std::vector<std::string> expected{"anim_03", "anim_03", "anim_03", "anim_03",
                                            "anim_04", "anim_03", "anim_03", "anim_03",
                                            "anim_03", "anim_03", "anim_04", "anim_03"};
    // The cycle is six steps long, so ctrlPos mod 6 tells the frame: 5 and 11 both leave 5 and
    // show anim_04, and the other ten show anim_03.
    EXPECT_EQ(frames, expected);
}

TEST_F(BigDisplayTest, PressPlayBlinksWithTheIdleSteps) {
    ctrl->Init(res);
    ctrl->SetBolin();
    rt.SetFrameTime(0.7f);  // past the step length: one idle step per frame
    for (int32_t pos = 1; pos <= 4; ++pos) {
        rt.Step();
        SCOPED_TRACE(pos);
        ASSERT_EQ(ctrl->ctrlPos, pos);
        const bool odd = pos % 2 != 0;
        // Orange goes with the invisible outline and yellow with the visible one, so text and
        // outline change together on the same step.
        EXPECT_EQ(ctrl->msgPlay->text->color, odd ? kOrange : kYellow);
        EXPECT_EQ(ctrl->msgPlayOutline->outline->color, odd ? kOutlineOff : kOutlineOn);
    }
}

TEST_F(BigDisplayTest, EachSetBolinRunsTheNextOfFourAnimationsAndKeepsTheCounter) {
    ctrl->Init(res);
    // Calls 1 to 5 select animations 1, 2, 3, 0, 1 (after four calls the one that ran before
    // them), and the step counter runs on through them: steps 1 to 4 show frame 0, step 5
    // frame 1.
    const char* first[] = {"anim_03", "anim_05", "anim_07", "anim_01", "anim_04"};
    for (int32_t call = 0; call < 5; ++call) {
        // Each call sets the timer past the step length again, so one frame of whatever length
        // makes exactly one step.
        ctrl->SetBolin();
        rt.Step();
        // The fifth call is back at animation 1 like the first, but with ctrlPos at 5 instead of
        // 1, hence anim_04 and not anim_03.
        EXPECT_EQ(SpriteOf(ctrl->bolin), first[call]) << "call " << call + 1;
        EXPECT_EQ(ctrl->ctrlPos, call + 1);
    }
}

TEST_F(BigDisplayTest, ExtraPriceShowsTheFreeOrThePricedBadge) {
    struct Case {
        int32_t price;
        const char* badge;
    };
    const Case cases[] = {{0, "bola_extra1"}, {1, "bola_extra2"}, {350, "bola_extra2"}};
    ctrl->Init(res);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // Puts up a ball and a cover first, so that the expected "00100010" also proves
        // SetExtraPrice hides both.
        ctrl->SetBigBall(12, 3);
        ctrl->SetExtraPrice(c.price);
        EXPECT_EQ(SpriteOf(ctrl->extra), c.badge);
        EXPECT_EQ(TextOf(ctrl->extraValue), std::to_string(c.price));
        EXPECT_EQ(TextOf(ctrl->msgExtraValue), std::to_string(c.price));
        EXPECT_EQ(Shown(), "00100010");
        EXPECT_EQ(ctrl->state, 2);
        EXPECT_EQ(ctrl->ctrlTimer, 0.0f);
    }
}

TEST_F(BigDisplayTest, PriceBlinksOnTheCounterThatTheIdleAnimationLeft) {
    ctrl->Init(res);
    ctrl->SetBolin();
    // This frame makes step 1 through the preset timer; the two frames of 0.7 s below make steps 2
    // and 3.
    rt.Step();
    rt.SetFrameTime(0.7f);  // past the step length: one idle step per frame
    rt.Step(2);
    ASSERT_EQ(ctrl->ctrlPos, 3);

    ctrl->SetExtraPrice(40);
    rt.SetFrameTime(0.3f);
    // SetExtraPrice started the timer at 0, so 0.3 and 0.6 are not past the step length and the
    // third frame is.
    ASSERT_EQ(FramesToNextStep(), 3);
    EXPECT_EQ(ctrl->ctrlPos, 0);  // (3 + 1) mod 2
    EXPECT_EQ(ctrl->extraValue->text->color, kGreen);
    ASSERT_EQ(FramesToNextStep(), 3);
    EXPECT_EQ(ctrl->ctrlPos, 1);
    EXPECT_EQ(ctrl->extraValue->text->color, kWhite);

    // The idle cycle resumes from there: step 2 of animation 2 shows its frame 0.
    ctrl->SetBolin();
    // This is the second SetBolin, hence animation 2. The counter goes from 1 to 2 and does not
    // start over.
    ASSERT_EQ(FramesToNextStep(), 1);
    EXPECT_EQ(ctrl->ctrlPos, 2);
    EXPECT_EQ(SpriteOf(ctrl->bolin), "anim_05");
}

TEST_F(BigDisplayTest, BigBallStandsStill) {
    ctrl->Init(res);
    ctrl->SetBolin();
    rt.Step();
    ctrl->SetBigBall(7, -1);
    rt.SetFrameTime(1.0f);
    // Ten seconds would be many idle steps; with a ball up, even the timer stays at 0, and the
    // hidden bolin keeps its last sprite.
    rt.Step(10);
    EXPECT_EQ(ctrl->ctrlPos, 1);
    EXPECT_EQ(ctrl->ctrlTimer, 0.0f);
    EXPECT_EQ(SpriteOf(ctrl->bolin), "anim_03");
}

TEST_F(BigDisplayTest, MessagesLeaveThePictureLayerAndItsAnimationAlone) {
    ctrl->Init(res);
    ctrl->SetBolin();
    rt.SetFrameTime(0.25f);
    rt.Step(2);  // first step, then 0.25 s into the next
    ASSERT_EQ(ctrl->ctrlPos, 1);

    // Each message call replaces the message before it and leaves the first four characters at
    // "1000".
    ctrl->SetPay(1234);
    EXPECT_EQ(Shown(), "10000001");
    EXPECT_EQ(TextOf(ctrl->msgPayValue), "1234");
    ctrl->SetDroping();
    EXPECT_EQ(Shown(), "10001000");
    ctrl->SetPressPlay();
    EXPECT_EQ(Shown(), "10000100");
    EXPECT_EQ(ctrl->state, 0);
    EXPECT_EQ(ctrl->ctrlTimer, 0.25f);
    // 0.5 then 0.75: the step lands where it would have without the messages.
    EXPECT_EQ(FramesToNextStep(), 2);

    // This call changes both layers, the badge and its own message; SetPay then replaces the
    // message alone. The hidden extra message keeps its text "5".
    ctrl->SetExtraPrice(5);
    ctrl->SetPay(0);
    EXPECT_EQ(Shown(), "00100001");
    EXPECT_EQ(TextOf(ctrl->msgPayValue), "0");
    EXPECT_EQ(TextOf(ctrl->msgExtraValue), "5");
    EXPECT_EQ(ctrl->state, 2);
}

TEST_F(BigDisplayTest, ACloneDrivesItsOwnChildren) {
    ctrl->Init(res);
    // Cloned after Init, so the controller's pointers are already bound and have to be turned to
    // the children at the same places in the copy.
    Element& copy = display->CloneInto(rt.Root());
    auto* twin = copy.FindObject<BigDisplayCtrl>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->bolin, copy.Child(0));
    EXPECT_EQ(twin->scratch, copy.Child(3));
    EXPECT_EQ(twin->bigBalNum, copy.Child(1)->Child(0));
    EXPECT_EQ(twin->msgPlayOutline, copy.Child(5));
    EXPECT_EQ(twin->msgPayValue, copy.Child(7)->Child(1));

    // The twin has had no Init call of its own; it works with what the clone carried over. The
    // original's ball must stay hidden, which it would not if the twin still pointed at the old
    // children.
    twin->SetBigBall(28, 2);
    EXPECT_TRUE(copy.Child(1)->IsShown());
    EXPECT_FALSE(display->Child(1)->IsShown());
}

}  // namespace
}  // namespace bingo
