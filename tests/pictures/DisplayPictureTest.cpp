/*
 * Puts the big display into one state after another without a game around it, and saves a picture
 * of each. The fixture opens the canvas, loads the sprites, then builds and initialises the
 * display from them, in that order. Each test sets a state through the display's own methods,
 * steps the runtime so the change is played out, and saves a doubled close-up, sometimes with the
 * whole screen as well. A few expectations make sure that the elements in question really show.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/DisplayLayout.h"
#include "platform/DeviceLanguage.h"
#include "platform/FixedLanguage.h"
#include "play/BigDisplayCtrl.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {
namespace {

// The big display drawn with the generated sprites, where it stands on the play screen and
// as a close-up.
class DisplayPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(picture.Open(runtime));
        runtime.SetFrameTime(0.0625f);

        picture.AddBackground(runtime.Root());
        resources.LoadAll(picture.Sprites());
        // An empty sprite stops the test here, before pictures are saved with parts missing.
        ASSERT_FALSE(resources.ballBig[3].Empty());
        ASSERT_FALSE(resources.scretch[0].Empty());
        ASSERT_FALSE(resources.extraPrice[1].Empty());
        display = &BuildBigDisplay(runtime.Root(), picture.Sprites());
        display->Init(resources);
        display->SetBolin();
    }

    // Writes the frame on the play screen, then the display alone, doubled, in the middle.
    void Save(const std::string& name, bool alsoInPlace = false) {
        // The frame of zero seconds draws the whole screen without moving the animation on, so
        // both pictures show the same moment.
        if (alsoInPlace) {
            runtime.GetStage().Frame(0.0f);
            ASSERT_NO_FATAL_FAILURE(picture.Save(name));
        }
        picture.SaveEnlarged(name + "_closeup", {&display->GetElement()}, 0.0f, 0.0f, 2.0f);
    }

    FixedLanguage english{"en"};
    HeadlessRuntime runtime;
    PictureCanvas picture;
    ResourcesCtrl resources;
    // Set from the reference BuildBigDisplay returns; the fixture never deletes it.
    BigDisplayCtrl* display = nullptr;
};

TEST_F(DisplayPictureTest, IdleAnimationWithPressPlay) {
    runtime.Step();
    Save("display_idle", true);
    runtime.SetFrameTime(0.7f);
    runtime.Step(4);  // step 5: the animation's second frame
    Save("display_idle_frame1");
}

TEST_F(DisplayPictureTest, BigBallsWithTheirNumbersAndPay) {
    display->SetDroping();
    display->SetBigBall(7, -1);
    runtime.Step();
    EXPECT_TRUE(picture.Shows(*display->bigBall));
    EXPECT_TRUE(picture.Shows(*display->bigBalNum));
    Save("display_ball_07");
    display->SetBigBall(28, -1);
    display->SetPay(1500);
    runtime.Step();
    Save("display_ball_28_pay");
}

TEST_F(DisplayPictureTest, ScratchCoverOverTheBall) {
    display->SetDroping();
    display->SetBigBall(64, 0);
    runtime.Step();
    EXPECT_TRUE(picture.Shows(*display->scratch));
    Save("display_scratch_0");
    display->SetBigBall(64, 4);
    runtime.Step();
    Save("display_scratch_4");
}

TEST_F(DisplayPictureTest, PricedAndFreeExtraBall) {
    display->SetExtraPrice(25);
    runtime.Step();
    EXPECT_TRUE(picture.Shows(*display->extra));
    EXPECT_TRUE(picture.Shows(*display->extraValue));
    Save("display_price_25", true);
    display->SetExtraPrice(0);
    runtime.SetFrameTime(0.7f);
    runtime.Step();  // one blink step: the price turns green or white
    // The file is named by the blink state reached, not by the order of the steps, so each colour
    // keeps its file name whichever comes first.
    Save(display->ctrlPos == 0 ? "display_price_free_green" : "display_price_free_white");
    runtime.Step();
    Save(display->ctrlPos == 0 ? "display_price_free_green" : "display_price_free_white");
}

}  // namespace
}  // namespace bingo
