#include <gtest/gtest.h>

#include <string>

#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedExtra;
using testing::kSeedExtraCheap;
using testing::kSeedPaidTen;
using testing::kSeedTopNearWin;

int32_t LineCount(const std::string& text) {
    int32_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

TEST(GameCtrlPayTest, JackpotIsCountedBeforeThePrize) {
    GameScreen s(kSeedPaidTen);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    // The model pays a jackpot into the credit when the hand starts; give this hand one.
    m.result.jackpot1 = 30;
    m.change.jackpotPaid = 30;
    m.data.credit += 30;
    s.rt.Step();
    EXPECT_EQ(s.Counter(g.credit), std::to_string(m.data.credit - 30));
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !g.ballDropping; }));
    ASSERT_TRUE(g.jackpotPaying);
    ASSERT_TRUE(g.prizePaying);
    EXPECT_TRUE(g.jackpotWin->IsShown());
    EXPECT_EQ(s.Played(assets::kSndJackpotWin), 1);

    // A press during the jackpot count-up does not shorten it.
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_TRUE(g.fastPay);
    s.rt.Step(199);  // the 2 s fanfare moves no money
    EXPECT_EQ(s.Played(assets::kSndPay), 0);
    EXPECT_FALSE(g.jackpotAmount->IsShown());
    // Then the celebration's counter rolls up with the credit.
    ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return s.Played(assets::kSndPay) == 3; }));
    EXPECT_TRUE(g.jackpotAmount->IsShown());
    EXPECT_EQ(s.Counter(g.jackpotAmount), "6");
    ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return s.Played(assets::kSndPay) == 15; }));
    EXPECT_EQ(s.Counter(g.jackpotAmount), "30");
    EXPECT_TRUE(g.jackpotPaying);  // 30 at two bets a step, the last step's pause to go
    // A hand closed at once holds its prize in the model's credit already.
    EXPECT_EQ(s.Counter(g.credit), std::to_string(m.data.credit));
    EXPECT_EQ(s.Counter(g.prize), "10");
    ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return !g.jackpotPaying; }));
    EXPECT_FALSE(g.jackpotWin->IsShown());

    // The prize count-up that follows, as the jackpot's ends, pays at once: one step, two
    // coins.
    EXPECT_EQ(s.Played(assets::kSndPay), 17);
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.Played(assets::kSndPay), 17);
    EXPECT_EQ(s.Counter(g.credit), std::to_string(m.data.credit));
    EXPECT_FALSE(g.fastPay);
}

TEST(GameCtrlPayTest, APressDuringThePrizeCountUpPaysTheRest) {
    GameScreen s(kSeedPaidTen);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !g.ballDropping; }));
    ASSERT_TRUE(g.prizePaying);
    ASSERT_TRUE(s.rt.StepUntil(100, [&] { return s.Played(assets::kSndPay) == 2; }));
    EXPECT_EQ(s.Counter(g.prize), "8");
    EXPECT_FALSE(g.CanButtonExit());
    s.rt.Press(s.Button(PlayButton::Extra));
    EXPECT_TRUE(g.fastPay);
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.Played(assets::kSndPay), 4);
    EXPECT_EQ(s.Counter(g.prize), "0");
    EXPECT_EQ(s.Counter(g.credit), std::to_string(s.Model().data.credit));
    EXPECT_EQ(s.Model().data.hands, 1u);  // the press only hurried the count-up
}

TEST(GameCtrlPayTest, PrizeNotAMultipleOfTheBetEndsWithTheRemainder) {
    GameScreen s(kSeedPaidTen);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    m.data.bet = 3;
    m.result.prizeTotal = 10;
    m.change.prizePaid = 10;
    m.data.credit = 500;
    g.StartAnimePay();
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.Played(assets::kSndPay), 4);  // 3, 3, 3 and the remainder 1
    EXPECT_EQ(s.Counter(g.credit), "500");
}

TEST(GameCtrlAutoTest, WithTheLimitAt30ItClosesEveryExtraPhaseAfterTwoSeconds) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    g.ChangeAuto(true);
    ASSERT_TRUE(s.rt.StepUntil(100, [&] { return g.ballDropping; }));
    EXPECT_NEAR(s.rt.LastStepCount(), 51, 1);  // after 0.5 s idle
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !g.ballDropping; }));
    ASSERT_EQ(m.data.state, SlotState::EXTRA);
    s.rt.Step(195);
    EXPECT_EQ(m.data.state, SlotState::EXTRA);
    s.rt.Step(10);
    EXPECT_EQ(m.data.state, SlotState::BET);
    EXPECT_EQ(m.data.ballCount, 30u);
    EXPECT_TRUE(g.autoGame);
}

TEST(GameCtrlAutoTest, WithTheLimitAt40ItBuysUntilTheMoneyRunsOut) {
    GameScreen s(kSeedExtraCheap);
    s.extraAuto = 40;
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !g.ballDropping; }));
    ASSERT_EQ(m.data.state, SlotState::EXTRA);
    g.ChangeAuto(true);
    s.rt.Step(95);
    EXPECT_EQ(m.data.ballCount, 30u);
    s.rt.Step(10);
    EXPECT_EQ(m.data.ballCount, 31u);  // 1 s after the drop ended
    ASSERT_TRUE(s.rt.StepUntil(2000, [&] { return !g.ballDropping; }));

    // Now the ball costs more than credit and pending prize together: it waits.
    m.data.credit = m.extraPrice - 1 - static_cast<int32_t>(m.data.prize);
    s.rt.Step(1000);
    EXPECT_EQ(m.data.ballCount, 31u);
    EXPECT_EQ(m.data.state, SlotState::EXTRA);
    EXPECT_EQ(s.Played(assets::kSndNoCredit), 0);
    EXPECT_TRUE(g.autoGame);

    // With the money back it buys on to the limit, then the phase closes.
    m.data.credit = 100000;
    ASSERT_TRUE(s.rt.StepUntil(100000, [&] { return m.data.state == SlotState::BET; }));
    EXPECT_GE(m.data.ballCount, 39u);
    EXPECT_LE(m.data.ballCount, 40u);
}

TEST(GameCtrlAutoTest, WaitsForCreditInTheBetPhaseAndStopsOnAPress) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    m.data.credit = 3;
    g.ChangeAuto(true);
    s.rt.Step(500);
    EXPECT_FALSE(g.ballDropping);
    EXPECT_EQ(s.Played(assets::kSndNoCredit), 0);
    EXPECT_TRUE(g.autoGame);
    m.data.credit = 1000;
    s.rt.Step(1);
    EXPECT_TRUE(g.ballDropping);
    s.rt.Press(s.Button(PlayButton::Play));  // the player's press pauses and ends automatic play
    EXPECT_FALSE(g.autoGame);
    EXPECT_TRUE(g.pauseDrop);
}

TEST(GameCtrlHeartTest, BeatsDuringATopNearWinAndStopsWhenThePhaseCloses) {
    GameScreen s(kSeedTopNearWin);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(s.Model().data.state, SlotState::EXTRA);
    EXPECT_TRUE(g.objHeart->IsShown());
    s.rt.Step(620);  // ten steps of just over 0.3 s, twice
    EXPECT_EQ(s.Played(assets::kSndHeart), 2);
    const int32_t stops = s.Sound().StopCount();
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_FALSE(g.objHeart->IsShown());
    EXPECT_EQ(s.Sound().StopCount(), stops + 1);
}

TEST(GameCtrlSimulatorTest, ASecondPressWhileARunGoesDoesNothing) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    g.simulator->Show();
    // Close to the million, so the run is short: 10000 hands, a pause every 5000.
    m.data.hands = 990000;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(g.SimulatorRunning());
    EXPECT_TRUE(m.isSimulator);
    const SequenceHandle first = g.simulatorSequence;
    const uint32_t hands = m.data.hands;
    EXPECT_EQ(hands, 995000u);
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_EQ(g.simulatorSequence, first);
    EXPECT_EQ(m.data.hands, hands);
    ASSERT_TRUE(s.rt.StepUntil(100, [&] { return !g.SimulatorRunning(); }));
    EXPECT_EQ(m.data.hands, 1000000u);
    const std::string text = HeadlessRuntime::TextOf(*s.simulatorText);
    EXPECT_EQ(text.rfind("WAIT 1000000 HANDS. C 4 B 1\n1000000 E ", 0), 0u) << text;
    EXPECT_EQ(LineCount(text), 2);  // one run, one final line

    // A run started after the million writes only its final line.
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_FALSE(g.SimulatorRunning());
    EXPECT_EQ(LineCount(HeadlessRuntime::TextOf(*s.simulatorText)), 2);
    EXPECT_FALSE(g.ballDropping);
}

TEST(GameCtrlAdvertTest, NoAdvertManagerNeverHoldsAHand) {
    GameScreen s(kSeedExtra);
    s.game->admob = nullptr;
    EXPECT_FALSE(s.game->CheckInterstitial());
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_TRUE(s.game->ballDropping);
}

TEST(GameCtrlAdvertTest, CountdownBeforeTheInterstitial) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.adverts.handsPlayed = 24;
    s.adverts.loaded = false;
    EXPECT_FALSE(g.CheckInterstitial());  // 24 before counting: a request goes out
    EXPECT_EQ(s.adverts.requests, 1);
    EXPECT_EQ(s.adverts.handsPlayed, 25);

    s.adverts.handsPlayed = 28;
    EXPECT_FALSE(g.CheckInterstitial());  // nothing loaded: the hand starts uncounted
    EXPECT_EQ(s.adverts.handsPlayed, 28);

    s.adverts.loaded = true;
    g.ChangeAuto(true);
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_FALSE(g.autoGame);
    EXPECT_TRUE(g.adWaitOn);
    EXPECT_FALSE(g.ballDropping);
    EXPECT_EQ(m.data.hands, 0u);
    EXPECT_TRUE(HeadlessRuntime::Visible(*g.adCounter));
    EXPECT_EQ(s.Counter(g.adCounter), "3");
    EXPECT_FALSE(g.CanButtonExit());

    // Everything but the speed is refused while it counts.
    g.OnClickPlay(true);
    g.OnClickExtra(true);
    g.OnClickBet();
    g.OnClickCards();
    g.OnClickAuto();
    g.OnClickSpeed();
    EXPECT_EQ(m.data.bet, 1);
    EXPECT_EQ(m.data.cardOpen, 4);
    EXPECT_FALSE(g.autoGame);
    EXPECT_EQ(g.speedValue, 11);

    struct Step {
        int32_t frames;
        const char* digit;
    };
    for (const Step st : {Step{89, "3"}, Step{1, "2"}, Step{90, "1"}, Step{90, "0"}}) {
        s.rt.Step(st.frames);
        EXPECT_EQ(s.Counter(g.adCounter), st.digit);
    }
    s.rt.Step(49);
    EXPECT_TRUE(g.adWaitOn);
    s.rt.Step(1);
    EXPECT_FALSE(g.adWaitOn);
    EXPECT_FALSE(HeadlessRuntime::Visible(*g.adCounter));
    EXPECT_EQ(s.adverts.shows, 1);
    EXPECT_EQ(s.adverts.handsPlayed, 0);
    EXPECT_FLOAT_EQ(g.adWaitTime, 0.75f);

    // The next countdown steps at 0.75 s: 2.75 s in all.
    s.adverts.handsPlayed = 28;
    s.adverts.loaded = true;
    s.rt.Press(s.Button(PlayButton::Extra));
    ASSERT_TRUE(g.adWaitOn);
    ASSERT_TRUE(s.rt.StepUntil(1000, [&] { return !g.adWaitOn; }));
    EXPECT_NEAR(s.rt.LastStepCount(), 275, 1);
}

TEST(GameCtrlAdvertTest, TheSeventhExtraBallCountsOneMoreHand) {
    GameScreen s(kSeedExtra);
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(s.adverts.handsPlayed, 1);
    s.adverts.handsPlayed = 30;  // counted whatever the count already is
    while (m.data.ballCount < 37 && m.data.state == SlotState::EXTRA) {
        s.rt.Press(s.Button(PlayButton::Extra));
        ASSERT_TRUE(s.StepUntilIdle());
    }
    ASSERT_EQ(m.data.ballCount, 37u);
    EXPECT_EQ(s.adverts.handsPlayed, 31);
    s.rt.Press(s.Button(PlayButton::Extra));
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.adverts.handsPlayed, 31);
}

}  // namespace
}  // namespace bingo
