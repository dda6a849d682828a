#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "play/BingoBall.h"
#include "play/BingoTrack.h"
#include "play/PlayTracks.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// Exact in binary: at 1600 units per second a frame moves a ball 100 units.
constexpr float kFrame = 0.0625f;
constexpr float kSpeed = 1600.0f;

// The spinning part's angle brought into [0, 360).
float Normalized(float angle) {
    const float a = std::fmod(angle, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

TEST(BingoTrackTest, PlayTracksHaveTheirLengthsAndRates) {
    const auto tracks = BuildPlayTracks();
    const std::array<float, 4> total{1622.0f, 1533.0f, 1444.0f, 1355.0f};
    const std::array<float, 4> drop{356.0f, 267.0f, 178.0f, 89.0f};
    for (size_t i = 0; i < tracks.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& t = tracks[i].track;
        ASSERT_EQ(t.size(), 3u);
        ASSERT_TRUE(t[0] && t[1] && t[2]);
        EXPECT_FLOAT_EQ(tracks[i].Length(), total[i]);
        EXPECT_FLOAT_EQ(t[0]->Length(), 456.0f);
        EXPECT_FLOAT_EQ(t[1]->Length(), drop[i]);
        EXPECT_FLOAT_EQ(t[2]->Length(), 810.0f);
        EXPECT_EQ(t[0]->end, t[1]->start);
        EXPECT_EQ(t[1]->end, t[2]->start);
        EXPECT_EQ(t[2]->end, (Vec2{343.0f, 134.0f + 89.0f * static_cast<float>(i)}));
        EXPECT_FLOAT_EQ(t[0]->spinSpeed, 1.2f);
        EXPECT_FLOAT_EQ(t[1]->spinSpeed, 0.4f);
        EXPECT_FLOAT_EQ(t[2]->spinSpeed, -1.0f);
    }
}

TEST(BingoTrackTest, AddSegmentFillsTheFirstEmptySlotAndIgnoresAFullTrack) {
    BingoTrack t;
    t.init(2);
    ASSERT_EQ(t.track.size(), 2u);
    EXPECT_FALSE(t.track[0] || t.track[1]);
    EXPECT_FLOAT_EQ(t.Length(), 0.0f);

    t.addSegment({0.0f, 0.0f}, {3.0f, 4.0f}, 2.0f);
    ASSERT_TRUE(t.track[0]);
    EXPECT_FALSE(t.track[1]);
    EXPECT_FLOAT_EQ(t.Length(), 5.0f);
    t.addSegment({3.0f, 4.0f}, {3.0f, 10.0f}, 0.0f);
    t.addSegment({9.0f, 9.0f}, {99.0f, 99.0f}, 7.0f);  // full: ignored
    ASSERT_EQ(t.track.size(), 2u);
    EXPECT_EQ(t.track[1]->end, (Vec2{3.0f, 10.0f}));
    EXPECT_FLOAT_EQ(t.Length(), 11.0f);

    t.init(1);  // a new init starts over
    ASSERT_EQ(t.track.size(), 1u);
    EXPECT_FALSE(t.track[0]);
}

// A ball element with its turning part on the stage, and the play screen's tracks.
class BingoBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.SetFrameTime(kFrame);
        Element& root = runtime.Root().AddChild("ball");
        spin = &root.AddChild("spin");
        Element& number = spin->AddChild("number");
        number.text = Text{};
        ball = &root.AddObject<BingoBall>();
        ball->spinObject = spin;
        ball->text = &number;
        ball->textShadow = &number;
        runtime.Step();  // creation
    }

    Vec3 Where() const { return ball->GetElement().position; }
    float Angle() const { return spin->rotation; }
    bool Arrived() const { return ball->position >= ball->distanceEnd; }

    // Steps until the ball has reached its distance; false when it never does.
    bool RollIn() {
        return runtime.StepUntil(200, [&] { return Arrived(); });
    }
    bool Settle() {
        return runtime.StepUntil(2000, [&] { return !ball->moving; });
    }

    HeadlessRuntime runtime;
    std::array<BingoTrack, 4> tracks = BuildPlayTracks();
    Element* spin = nullptr;
    BingoBall* ball = nullptr;
};

TEST_F(BingoBallTest, FirstBallOfTrackZeroRestsOnTheRowUpright) {
    ball->Init(tracks[0], 1560.0f, kSpeed, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(ball->position, 0.1f);
    EXPECT_NEAR(Where().x, -11.1f, 1e-4f);
    EXPECT_FLOAT_EQ(Where().y, 490.0f);

    ASSERT_TRUE(RollIn());
    EXPECT_FLOAT_EQ(Where().x, 281.0f);  // 748 units after the corner
    EXPECT_FLOAT_EQ(Where().y, 134.0f);
    EXPECT_NEAR(Angle(), 10.0f, 1e-3f);  // arrives 10 degrees past its rest angle
    EXPECT_TRUE(ball->moving);

    ASSERT_TRUE(Settle());
    EXPECT_EQ(Angle(), 0.0f);
    EXPECT_FLOAT_EQ(Where().x, 281.0f);
    EXPECT_FLOAT_EQ(Where().y, 134.0f);
}

// The turn is planned from the whole roll, so the ball arrives at the planned angle wherever
// it stops; it then turns at its last rate until it stands at the rest angle.
TEST_F(BingoBallTest, ArrivesAtThePlannedAngleAndSettlesAtTheRestAngle) {
    struct Case {
        int track;
        float distance;
        float stopAngle;
        float stopSpin;
        float arrival;  // expected angle on arrival, mod 360
        float settleRate;
    };
    const Case cases[] = {
        {0, 813.0f, 0.0f, 0.0f, 10.0f, -1.0f},  // last ball of the lowest row
        {1, 1472.0f, 0.0f, 0.0f, 10.0f, -1.0f},
        {2, 636.0f, 0.0f, 0.0f, 10.0f, -1.0f},
        {3, 881.0f, 45.0f, 194.0f, 204.0f, -1.0f},  // first extra ball
        {3, 452.0f, 45.0f, 194.0f, 204.0f, 1.2f},   // stops on the top run
        {2, 300.0f, 90.0f, 20.0f, 30.0f, 1.2f},
        {0, 700.0f, 0.0f, 0.0f, 10.0f, 0.4f},  // stops on the drop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " distance " << c.distance);
        ball->Init(tracks[c.track], c.distance, kSpeed, c.stopAngle, c.stopSpin);
        ASSERT_TRUE(RollIn());
        EXPECT_NEAR(Normalized(Angle()), c.arrival, 1e-2f);
        EXPECT_FLOAT_EQ(ball->lastAngleSpeed, c.settleRate);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Angle(), c.stopAngle);
    }
}

TEST_F(BingoBallTest, StopOnTheTopRunSettlesCounterClockwiseThroughTheLargerAngle) {
    ball->Init(tracks[3], 120.0f, kSpeed, 0.0f, 0.0f);
    ASSERT_TRUE(RollIn());
    EXPECT_NEAR(Normalized(Angle()), 10.0f, 1e-3f);  // planned with the row's rate -1
    float last = -1000.0f;
    bool first = true;
    while (ball->moving) {
        runtime.Step();
        if (!first) {
            EXPECT_GT(Angle(), last);
        }
        first = false;
        last = Angle();
        ASSERT_LE(runtime.GetStage().FrameCount(), 1000u);
    }
    EXPECT_EQ(Angle(), 0.0f);
}

TEST_F(BingoBallTest, ArrivalCallbackFiresOnceOnTheTickAfterArrival) {
    int calls = 0;
    // An extra ball: its settling turn from 204 down to 45 degrees takes two ticks.
    ball->Init(tracks[3], 881.0f, kSpeed, 45.0f, 194.0f);
    ball->SetOnBallStop([&] { ++calls; });
    ASSERT_TRUE(RollIn());
    EXPECT_EQ(calls, 0);  // the arriving tick still rolls
    runtime.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ball->moving);  // the settling turn goes on after the call
    ASSERT_TRUE(Settle());
    runtime.Step(5);
    EXPECT_EQ(calls, 1);

    // A new start takes a new callback; the old one is gone.
    ball->Init(tracks[1], 1389.0f, kSpeed, 0.0f, 0.0f);
    EXPECT_NEAR(Where().x, -11.1f, 1e-4f);
    ASSERT_TRUE(RollIn());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    ball->Init(tracks[1], 1389.0f, kSpeed, 0.0f, 0.0f);
    ball->SetOnBallStop([&] { calls += 10; });
    ASSERT_TRUE(RollIn());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 11);
}

// Whole-unit stopping distances rest on whole units of the rack: the place on a piece is
// start + (end - start) * o / length, which stays exact where o / length first would not.
TEST_F(BingoBallTest, DrawnBallsRestExactlyOnTheirRackPlaces) {
    struct Case {
        int track;
        float distance;
        Vec2 rest;
    };
    const Case cases[] = {
        {0, 1311.0f, {32.0f, 134.0f}},
        {1, 1140.0f, {-50.0f, 223.0f}},
        {1, 974.0f, {-216.0f, 223.0f}},
        {2, 885.0f, {-216.0f, 312.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " distance " << c.distance);
        ball->Init(tracks[c.track], c.distance, kSpeed, 0.0f, 0.0f);
        ASSERT_TRUE(RollIn());
        EXPECT_EQ(Where(), (Vec3{c.rest.x, c.rest.y, 0.0f}));
    }
}

TEST_F(BingoBallTest, NegativeRestAngleCountsFrom360) {
    ball->Init(tracks[3], 700.0f, kSpeed, -45.0f, 194.0f);
    EXPECT_EQ(ball->stopAngle, 315.0f);
    ASSERT_TRUE(RollIn());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Angle(), 315.0f);
}

TEST_F(BingoBallTest, StepAcrossAJointTurnsEachPartAtItsOwnRate) {
    ball->Init(tracks[0], 1560.0f, 1000.0f, 0.0f, 0.0f);
    const float before = Angle();
    runtime.SetFrameTime(0.5f);  // 500 units: from 0.1 over the corner at 456
    runtime.Step();
    const float after = ball->position - 456.0f;
    EXPECT_NEAR(after, 44.1f, 1e-3f);
    EXPECT_NEAR(Angle() - before, (456.0f - 0.1f) * 1.2f + after * 0.4f, 1e-3f);
    EXPECT_FLOAT_EQ(Where().x, -467.0f);
    EXPECT_NEAR(Where().y, 490.0f - after, 1e-3f);
    EXPECT_FLOAT_EQ(ball->lastAngleSpeed, 0.4f);
}

TEST_F(BingoBallTest, PositionOnAJointBelongsToTheEarlierSegment) {
    ball->Init(tracks[0], 456.0f, kSpeed, 0.0f, 0.0f);
    ASSERT_TRUE(RollIn());
    EXPECT_FLOAT_EQ(Where().x, -467.0f);
    EXPECT_FLOAT_EQ(Where().y, 490.0f);
    EXPECT_FLOAT_EQ(ball->lastAngleSpeed, 1.2f);  // not the drop's 0.4
}

TEST_F(BingoBallTest, ZeroFrameTimeKeepsARollingBallStill) {
    ball->Init(tracks[2], 1383.0f, kSpeed, 0.0f, 0.0f);
    runtime.Step(4);
    const Vec3 where = Where();
    const float angle = Angle();
    const float position = ball->position;
    runtime.SetFrameTime(0.0f);
    runtime.Step(10);
    EXPECT_EQ(Where(), where);
    EXPECT_EQ(Angle(), angle);
    EXPECT_EQ(ball->position, position);
    EXPECT_TRUE(ball->moving);
}

TEST_F(BingoBallTest, DistanceBeyondTheTrackLeavesTheBallAtItsLastPlace) {
    int calls = 0;
    ball->Init(tracks[0], 2000.0f, kSpeed, 0.0f, 0.0f);
    ball->SetOnBallStop([&] { ++calls; });
    ASSERT_TRUE(RollIn());
    EXPECT_EQ(ball->position, 2000.0f);
    // Last placed at 1600.1, the final step that still fell on the track.
    EXPECT_NEAR(Where().x, 343.0f - (1622.0f - 1600.1f), 1e-2f);
    EXPECT_FLOAT_EQ(Where().y, 134.0f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Angle(), 0.0f);
}

TEST_F(BingoBallTest, ResetParksTheBallAndEndsItsMotion) {
    ball->Init(tracks[0], 1560.0f, kSpeed, 0.0f, 0.0f);
    runtime.Step(3);
    ball->GetElement().SetRotation(30.0f);
    ball->ResetBall();
    EXPECT_EQ(ball->bingoTrack, nullptr);
    EXPECT_EQ(Where(), (Vec3{1289.0f, -401.0f, 0.0f}));
    EXPECT_EQ(ball->GetElement().rotation, 0.0f);
    const float angle = Angle();
    runtime.Step(5);
    EXPECT_EQ(Where(), (Vec3{1289.0f, -401.0f, 0.0f}));
    EXPECT_EQ(Angle(), angle);
}

}  // namespace
}  // namespace bingo
