#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedExtra;
using testing::kSeedPaid;
using testing::kSeedPlainOneCard;
using testing::kSeedScratch;
using testing::kSeedTopNearWin;

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kOrange{1.0f, 0.7f, 0.0f, 1.0f};

/// Frames (counted from the press) at which each ball showed in the ball counter, until the
/// drop is over.
std::vector<int32_t> RecordBallStarts(GameScreen& s, int32_t maxFrames = 20000) {
    std::vector<int32_t> starts{0};
    std::string last = s.Counter(s.game->ballCount);
    for (int32_t f = 1; f <= maxFrames && s.game->ballDropping; ++f) {
        s.rt.Step();
        const std::string now = s.Counter(s.game->ballCount);
        if (now != last) {
            starts.push_back(f);
            last = now;
        }
    }
    return starts;
}

enum class NearWin { NONE, MIDDLE, TOP };

/// The near-win class of the evaluation the drop shows for ball i.
NearWin NearWinAt(const Slot& m, int32_t i) {
    const SlotResult r = m.ShownResult(i + 1);
    uint32_t a = 0;
    for (const BingoCardResult& c : r.cards) {
        a |= c.maskGoodId;
    }
    if ((a & 0x3u) != 0) {
        return NearWin::TOP;
    }
    return (a & 0xFCu) != 0 ? NearWin::MIDDLE : NearWin::NONE;
}

TEST(GameCtrlDropTest, AWholeHandFromThePressToTheLastCoin) {
    for (const bool turbo : {false, true}) {
        SCOPED_TRACE(turbo ? "turbo" : "normal");
        GameScreen s(kSeedPaid);
        GameCtrl& g = *s.game;
        s.rt.Press(s.Button(turbo ? PlayButton::Extra : PlayButton::Play));
        ASSERT_TRUE(g.ballDropping);
        EXPECT_EQ(s.Counter(g.ballCount), "1");
        EXPECT_EQ(g.ballCount->text->color, kGreen);
        EXPECT_FLOAT_EQ(g.ball[0]->moveSpeed, turbo ? 10000.0f : 1700.0f);
        // The hand is decided before the first ball: a hand closed at once already holds its
        // prize in the model's credit, which the drop shows.
        EXPECT_EQ(s.Counter(g.credit), "10002");

        ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !g.ballDropping; }));
        EXPECT_EQ(s.Played(assets::kSndBall), 30);
        EXPECT_EQ(s.Counter(g.ballCount), "30");
        EXPECT_TRUE(g.prizePaying);
        ASSERT_TRUE(s.StepUntilIdle());

        const Slot& m = s.Model();
        EXPECT_EQ(m.data.state, SlotState::BET);
        EXPECT_EQ(m.data.credit, 10002);
        EXPECT_EQ(s.Played(assets::kSndPay), 6);  // a prize of 6 at bet 1
        EXPECT_EQ(s.Counter(g.credit), "10002");
        EXPECT_EQ(s.Counter(g.prize), "0");
        EXPECT_EQ(HeadlessRuntime::TextOf(*g.bigDisplay->msgPayValue), "0");
        EXPECT_TRUE(g.miniCtrl->stayOn);
        for (BingoCard* card : g.bingoCards) {
            EXPECT_FALSE(card->doAnimation);
        }
        // The track positions: ball 0 stops farthest on track 0, ball 29 on track 2.
        EXPECT_FLOAT_EQ(g.ball[0]->distanceEnd, 1560.0f);
        EXPECT_FLOAT_EQ(g.ball[29]->distanceEnd, 636.0f);
        EXPECT_EQ(g.ball[29]->bingoTrack, &g.bingoTrack[2]);
        EXPECT_TRUE(g.CanButtonExit());
    }
}

TEST(GameCtrlDropTest, PauseDropsOneBallPerPressAndAQuickSecondPressResumes) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(5);
    EXPECT_FALSE(g.pausedMark->IsShown());
    s.rt.Press(s.Button(PlayButton::Play));  // pause
    ASSERT_TRUE(g.pauseDrop);
    EXPECT_TRUE(g.pausedMark->IsShown());  // said in words
    s.rt.Step(500);
    EXPECT_EQ(s.Counter(g.ballCount), "1");

    s.rt.Press(s.Button(PlayButton::Play));  // 5 s after the last press: one ball, still paused
    s.rt.Step(500);
    EXPECT_EQ(s.Counter(g.ballCount), "2");
    EXPECT_TRUE(g.pauseDrop);
    s.rt.Step(60);
    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(60);  // 0.6 s: too slow to count as a double press
    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(300);
    EXPECT_EQ(s.Counter(g.ballCount), "4");
    EXPECT_TRUE(g.pauseDrop);

    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(20);
    s.rt.Press(s.Button(PlayButton::Play));  // quick: the drop runs on to its end
    EXPECT_FALSE(g.pauseDrop);
    EXPECT_FALSE(g.pausedMark->IsShown());
    ASSERT_TRUE(s.rt.StepUntil(5000, [&] { return !g.ballDropping; }));
    EXPECT_EQ(s.Counter(g.ballCount), "30");
}

// A ball waits out of the design, where a window wider than 16:9 would show it: it is hidden
// until it rolls, and every ball of a hand stays in the rack until the next hand.
TEST(GameCtrlDropTest, BallsWaitHiddenUntilTheyRoll) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    auto shown = [&g] {
        int32_t n = 0;
        for (const BingoBall* view : g.ball) {
            n += view->GetElement().IsShown() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(shown(), 0);
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_EQ(shown(), 1);  // the first ball sets off at once
    ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return s.Counter(g.ballCount) == "10"; }));
    EXPECT_EQ(shown(), 10);
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(shown(), 30);
    s.rt.Press(s.Button(PlayButton::Extra));  // one extra ball
    EXPECT_EQ(shown(), 31);
    ASSERT_TRUE(s.StepUntilIdle());
    s.rt.Press(s.Button(PlayButton::Play));  // cancel
    ASSERT_TRUE(s.StepUntilIdle());
    s.rt.Press(s.Button(PlayButton::Play));  // the next hand parks them all again
    EXPECT_EQ(shown(), 1);
}

TEST(GameCtrlDropTest, ExtraPhasePurchasesAndCancel) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(m.data.state, SlotState::EXTRA);
    EXPECT_EQ(s.Played(assets::kSndExtraOpen), 1);
    EXPECT_TRUE(g.extraBlue->IsShown());
    EXPECT_FALSE(g.freeExtra->IsShown());
    EXPECT_EQ(g.bigDisplay->state, 2);  // the price badge
    EXPECT_EQ(HeadlessRuntime::TextOf(*g.bigDisplay->extraValue), "4");
    EXPECT_EQ(s.Counter(g.goodTotal), std::to_string(m.result.goodTotal));
    EXPECT_FALSE(g.prizePaying);  // the prize waits for the phase to close

    const int32_t before = m.data.credit;
    s.rt.Press(s.Button(PlayButton::Extra));
    EXPECT_EQ(m.data.credit, before - 4);
    EXPECT_EQ(m.data.ballCount, 31u);
    EXPECT_TRUE(g.ballDroppingExtra);
    EXPECT_EQ(s.Counter(g.ballCount), "31");
    EXPECT_EQ(g.ballCount->text->color, kOrange);
    EXPECT_EQ(g.ball[30]->bingoTrack, &g.bingoTrack[3]);
    EXPECT_FLOAT_EQ(g.ball[30]->moveSpeed, 4500.0f);
    EXPECT_FLOAT_EQ(g.ball[30]->distanceEnd, 881.0f);
    EXPECT_EQ(s.Played(assets::kSndBallExtra), 1);
    // Buying again while the ball rolls does nothing; it cannot be paused either.
    g.OnClickExtra(true);
    EXPECT_EQ(m.data.ballCount, 31u);
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_FALSE(g.pauseDrop);

    // Five more: ball 35 starts the second group past the wider gap.
    for (int32_t k = 0; k < 5 && m.data.state == SlotState::EXTRA; ++k) {
        s.rt.Press(s.Button(PlayButton::Extra));
        ASSERT_TRUE(s.StepUntilIdle());
    }
    ASSERT_EQ(m.data.ballCount, 36u);
    EXPECT_FLOAT_EQ(g.ball[34]->distanceEnd, 549.0f);
    EXPECT_FLOAT_EQ(g.ball[35]->distanceEnd, 452.0f);

    const uint32_t pending = m.data.prize;
    const int32_t credit = m.data.credit;
    s.rt.Press(s.Button(PlayButton::Play));  // cancel: paid and counted up
    EXPECT_EQ(m.data.state, SlotState::BET);
    EXPECT_EQ(m.data.credit, credit + static_cast<int32_t>(pending));
    EXPECT_EQ(g.prizePaying, pending != 0);
    EXPECT_TRUE(g.extraBlue->IsShown());  // until the next hand
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.Counter(g.credit), std::to_string(m.data.credit));
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_FALSE(g.extraBlue->IsShown());
}

TEST(GameCtrlDropTest, CellsShowWhatTheyWouldWinFromBallThirtyOnlyWhenExtrasAreOnOffer) {
    // Ball 30 is the first shown from the whole hand's result; its extra-win values appear
    // only when the hand stays open for extra balls, and never for balls 1 to 29.
    auto cellsShowingAWin = [](const GameCtrl& g) {
        int32_t cells = 0;
        for (const BingoCard* card : g.bingoCards) {
            for (const Element* cell : card->cellTxtGood) {
                cells += HeadlessRuntime::TextOf(*cell).empty() ? 0 : 1;
            }
        }
        return cells;
    };
    struct Case {
        uint64_t seed;
        bool extraPhase;
    };
    for (const Case c : {Case{kSeedPaid, false}, Case{kSeedExtra, true}}) {
        SCOPED_TRACE(c.seed);
        GameScreen s(c.seed);
        GameCtrl& g = *s.game;
        s.rt.Press(s.Button(PlayButton::Play));
        ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return s.Counter(g.ballCount) == "29"; }));
        EXPECT_EQ(cellsShowingAWin(g), 0);
        ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return s.Counter(g.ballCount) == "30"; }));
        ASSERT_EQ(s.Model().data.state == SlotState::EXTRA, c.extraPhase);
        if (c.extraPhase) {
            EXPECT_GT(cellsShowingAWin(g), 0);
        } else {
            EXPECT_EQ(cellsShowingAWin(g), 0);
        }
    }
}

TEST(GameCtrlDropTest, AScratchTakesSevenPresses) {
    GameScreen s(kSeedScratch);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(m.data.state, SlotState::EXTRA);

    g.ChangeAuto(true);
    s.rt.Press(s.Button(PlayButton::Extra));  // buys the ball: the cover is on, nothing rolls
    ASSERT_EQ(g.scretchBall, 0);
    EXPECT_FALSE(g.autoGame);  // the player's press
    EXPECT_TRUE(s.Pressable(PlayButton::Extra));
    EXPECT_EQ(s.Caption(PlayButton::Extra), "SCRATCH");
    EXPECT_TRUE(g.bigDisplay->scratch->IsShown());
    g.ChangeAuto(true);
    s.rt.Step(300);  // automatic play waits for the scratch
    EXPECT_EQ(m.data.ballCount, 31u);
    EXPECT_EQ(s.Counter(g.ballCount), "30");
    EXPECT_EQ(s.Played(assets::kSndBallExtra), 0);

    for (int32_t press = 1; press <= 6; ++press) {
        s.rt.Press(s.Button(PlayButton::Extra));
        EXPECT_EQ(g.scretchBall, press);
    }
    EXPECT_FALSE(g.autoGame);
    s.rt.Step(50);
    EXPECT_EQ(s.Counter(g.ballCount), "30");
    s.rt.Press(s.Button(PlayButton::Extra));
    EXPECT_EQ(g.scretchBall, -1);
    EXPECT_FALSE(g.bigDisplay->scratch->IsShown());
    EXPECT_EQ(s.Caption(PlayButton::Extra), "SCRATCH");  // until the drop ends
    s.rt.Step(11);
    EXPECT_EQ(s.Counter(g.ballCount), "31");
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_NE(s.Caption(PlayButton::Extra), "SCRATCH");
}

TEST(GameCtrlDropTest, NearWinsSlowTheDrop) {
    for (const bool turbo : {false, true}) {
        SCOPED_TRACE(turbo ? "turbo" : "normal");
        GameScreen s(kSeedTopNearWin);
        s.SetPatternLengths(0.0f);  // no pattern sound holds the drop here
        GameCtrl& g = *s.game;
        s.rt.Press(s.Button(turbo ? PlayButton::Extra : PlayButton::Play));
        const std::vector<int32_t> starts = RecordBallStarts(s);
        ASSERT_EQ(starts.size(), 30u);

        // Seconds between balls: turbo 0.03, else 0.2 at step 10; plus the slow-down.
        const float base = turbo ? 0.03f : 0.2f;
        const float top = turbo ? 0.3f : 0.6f;
        const float middle = turbo ? 0.1f : 0.26f;
        const float baseSpeed = turbo ? 10000.0f : 1700.0f;
        bool sawTop = false;
        bool sawMiddle = false;
        float multi = 1.0f;
        for (int32_t i = 0; i + 1 < 30; ++i) {
            const NearWin n = NearWinAt(s.Model(), i);
            const float gap = base + (n == NearWin::TOP ? top : n == NearWin::MIDDLE ? middle : 0);
            sawTop |= n == NearWin::TOP;
            sawMiddle |= n == NearWin::MIDDLE;
            EXPECT_NEAR(starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)],
                        gap / GameScreen::kFrame, 1.0)
                << "after ball " << i;
            if (n != NearWin::NONE) {
                multi = n == NearWin::TOP ? 0.5f : 0.7f;
            }
            EXPECT_FLOAT_EQ(g.ball[static_cast<size_t>(i) + 1]->moveSpeed, baseSpeed * multi)
                << "ball " << i + 1;
        }
        EXPECT_TRUE(sawTop);
        EXPECT_TRUE(sawMiddle);
    }
}

TEST(GameCtrlDropTest, SlowDownAtTheEndsOfTheSpeedTable) {
    // Step 0: 1.3 s, and a top near-win adds 2.2 s (three times 1.3 is over the limit);
    // step 20: 0.04 s, plus 0.12 s.
    struct Case {
        int32_t step;
        float wait;
        float top;
    };
    for (const Case c : {Case{0, 1.3f, 2.2f}, Case{20, 0.04f, 0.12f}}) {
        GameScreen s(kSeedTopNearWin);
        s.SetPatternLengths(0.0f);
        s.game->SetSpeed(c.step);
        s.rt.Press(s.Button(PlayButton::Play));
        const std::vector<int32_t> starts = RecordBallStarts(s, 100000);
        ASSERT_EQ(starts.size(), 30u);
        for (int32_t i = 0; i + 1 < 30; ++i) {
            const NearWin n = NearWinAt(s.Model(), i);
            if (n == NearWin::TOP) {
                EXPECT_NEAR(starts[static_cast<size_t>(i) + 1] - starts[static_cast<size_t>(i)],
                            (c.wait + c.top) / GameScreen::kFrame, 1.0)
                    << "step " << c.step << " ball " << i;
            }
        }
    }
}

TEST(GameCtrlDropTest, PatternSoundsHoldTheDrop) {
    // Seed 104: ball 27 (index 26) wins pattern 4 (a "Dupla") with two smaller ones; only
    // the larger sound plays, and it holds the drop for 0.9 of its 2 s.
    GameScreen s(kSeedTopNearWin);
    s.SetPatternLengths(0.0f);
    s.Sound().SetLength(GameScreen::PatternClip(4), 2.0f);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return g.soundPlaying; }));
    EXPECT_EQ(s.Counter(g.ballCount), "27");
    EXPECT_EQ(s.Played(GameScreen::PatternClip(4)), 1);
    EXPECT_EQ(s.Played(GameScreen::PatternClip(12)), 0);
    EXPECT_EQ(s.Played(GameScreen::PatternClip(13)), 0);
    // While it sounds, play and extra do nothing.
    g.OnClickPlay(true);
    g.OnClickExtra(true);
    EXPECT_FALSE(g.pauseDrop);
    s.rt.Step(179);
    EXPECT_TRUE(g.soundPlaying);
    s.rt.Step(1);
    EXPECT_FALSE(g.soundPlaying);
    EXPECT_EQ(s.Counter(g.ballCount), "27");

    // A hand whose patterns are all of index 9 or more plays one clip per new win and
    // never sets the flag for longer than its own step.
    GameScreen plain(kSeedPaid);
    plain.SetPatternLengths(5.0f);
    plain.rt.Press(plain.Button(PlayButton::Play));
    bool held = false;
    ASSERT_TRUE(plain.rt.StepUntil(20000, [&] {
        held |= plain.game->soundPlaying;
        return !plain.game->ballDropping;
    }));
    EXPECT_FALSE(held);
    EXPECT_GT(plain.Played(GameScreen::PatternClip(16)) +
                  plain.Played(GameScreen::PatternClip(17)) +
                  plain.Played(GameScreen::PatternClip(18)),
              0);
}

TEST(GameCtrlDropTest, ThirtyBallsAtStepTenTakeWhatTheWaitsAddUpTo) {
    // One open card and a hand with nothing that slows or holds it: a wait of 0.2 s after
    // each of the first 29 balls.
    GameScreen s(kSeedPlainOneCard);
    GameCtrl& g = *s.game;
    g.OnClickCards();  // four open cards wrap round to one
    ASSERT_EQ(s.Model().data.cardOpen, 1);
    s.rt.Press(s.Button(PlayButton::Play));
    const std::vector<int32_t> starts = RecordBallStarts(s);
    ASSERT_EQ(starts.size(), 30u);
    EXPECT_NEAR(starts[29] - starts[0], 29 * 0.2 / GameScreen::kFrame, 1.0);
    // The show ends once the last ball has settled and its money is counted in.
    const Stage& stage = s.rt.GetStage();
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !stage.IsRunning(g.show.Running()); }));
    EXPECT_FALSE(g.ballDropping || g.prizePaying || g.jackpotPaying || g.soundPlaying);
}

}  // namespace
}  // namespace bingo
