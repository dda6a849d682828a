#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "layout/BallLayout.h"
#include "layout/CardLayout.h"
#include "layout/DisplayLayout.h"
#include "layout/PanelLayout.h"
#include "model/Slot.h"
#include "play/BingoBall.h"
#include "play/BingoCard.h"
#include "play/MiniCtrl.h"
#include "play/PlayTracks.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {
namespace {

constexpr int32_t kBallCount = 45;

// The ball rack with 45 ball views cloned from the template, next to the other views of the
// play screen for scale, drawn with the generated sprites.
class BallPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(picture.Open(runtime));
        runtime.SetFrameTime(1.0f / 60.0f);

        SdlSpriteCatalog& sprites = picture.Sprites();
        picture.AddBackground(runtime.Root());
        resources.LoadAll(sprites);
        ASSERT_FALSE(resources.ballColor[8].Empty());

        slot.data.bet = 2;
        MiniCtrl& mini = BuildPatternPanel(runtime.Root(), sprites);
        mini.Init(slot);
        mini.UpdateBet();
        BigDisplayCtrl& display = BuildBigDisplay(runtime.Root(), sprites);
        display.Init(resources);
        display.SetBigBall(47, -1);
        Element& cards = BuildCardHolder(runtime.Root(), sprites);
        std::array<uint8_t, 15> numbers{};
        for (int32_t i = 0; i < 4; ++i) {
            for (int32_t c = 0; c < 15; ++c) {
                numbers[static_cast<size_t>(c)] =
                    static_cast<uint8_t>(18 * (c % 5) + 1 + (c / 5) * 5 + i);
            }
            BingoCard& card = *cards.Child(i)->FindObject<BingoCard>();
            card.Init(resources, i);
            card.ResetCard(numbers, 2, true);
        }

        holder = &BuildBallHolder(runtime.Root(), sprites);
        balls[0] = holder->Child(0)->FindObject<BingoBall>();
        for (int32_t k = 1; k < kBallCount; ++k) {
            Element& copy = holder->Child(0)->CloneInto(*holder);
            copy.SetPosition(kBallRestX, kBallRestY);
            balls[static_cast<size_t>(k)] = copy.FindObject<BingoBall>();
        }
        // Numbers spread over all nine colour groups, coloured as the drop sequence does.
        for (int32_t k = 0; k < kBallCount; ++k) {
            const int32_t n = (k * 37) % 90 + 1;
            const int32_t group = (n - 1) / 10;
            const bool white = group % 2 == 1 && group != 1;
            const Color color = white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
            BingoBall& ball = *balls[static_cast<size_t>(k)];
            ball.number = n;
            ball.image->image->sprite = resources.ballColor[static_cast<size_t>(group)];
            ball.text->text->text = std::to_string(n);
            ball.text->text->color = color;
            ball.textShadow->shadow->color = color;
        }
    }

    // Ball k at its place in a hand: ten per row on tracks 0 to 2, extra balls on track 3.
    void Drop(int32_t k) {
        BingoBall& ball = *balls[static_cast<size_t>(k)];
        const float kf = static_cast<float>(k);
        if (k < 30) {
            const std::array<float, 3> first{1560.0f, 2302.0f, 3043.0f};
            ball.Init(tracks[static_cast<size_t>(k / 10)],
                      first[static_cast<size_t>(k / 10)] - 83.0f * kf, 1700.0f, 0.0f, 0.0f);
        } else {
            ball.Init(tracks[3], (k < 35 ? 3371.0f : 3357.0f) - 83.0f * kf, 4500.0f, 45.0f, 194.0f);
        }
    }

    bool AllAtRest() const {
        for (const BingoBall* ball : balls) {
            if (ball->moving) {
                return false;
            }
        }
        return true;
    }

    // The last frame, then the rack with its rails enlarged round its middle, for the numbers.
    void Save(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(picture.Save(name));
        Element* rails = runtime.Root().Child(runtime.Root().ChildCount() - 2);
        picture.SaveEnlarged(name + "_closeup", {holder, rails}, 130.0f, -480.0f, 2.0f);
    }

    HeadlessRuntime runtime;
    PictureCanvas picture;
    ResourcesCtrl resources;
    Slot slot{Services{}};
    std::array<BingoTrack, kPlayTrackCount> tracks = BuildPlayTracks();
    Element* holder = nullptr;
    std::array<BingoBall*, kBallCount> balls{};
};

TEST_F(BallPictureTest, BallsRestOnAllFourRows) {
    for (int32_t k = 0; k < 40; ++k) {
        Drop(k);
    }
    ASSERT_TRUE(runtime.StepUntil(600, [&] { return AllAtRest(); }));
    // Every row's first and last ball is drawn where it rests, with its number.
    for (const int32_t k : {0, 9, 10, 19, 20, 29, 30, 39}) {
        EXPECT_TRUE(picture.Shows(balls[static_cast<size_t>(k)]->GetElement())) << k;
    }
    EXPECT_TRUE(picture.Shows(*balls[0]->text));
    Save("balls_resting");
}

TEST_F(BallPictureTest, OneBallRollsDownTheLeftSide) {
    for (int32_t k = 0; k < 24; ++k) {
        Drop(k);
    }
    ASSERT_TRUE(runtime.StepUntil(600, [&] { return AllAtRest(); }));
    Drop(24);
    runtime.Step(20);  // 566 units: past the corner, on the way down
    ASSERT_TRUE(balls[24]->moving);
    ASSERT_LT(balls[24]->GetElement().position.y, 490.0f);
    EXPECT_TRUE(picture.Shows(balls[24]->GetElement()));
    Save("balls_rolling");
}

}  // namespace
}  // namespace bingo
