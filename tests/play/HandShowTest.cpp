/*
 * Checks the control of one hand's show from two sides. The first test puts the show into a phase
 * by force, sets the model's state around it and compares the decisions given for each button; the
 * second presses Play on a seeded game and follows the hand through its real phases. A change to
 * what a button does in one of the listed situations needs its row in the table changed too.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/play/GameCtrlFixture.h"
#include "tests/support/HandShowProbe.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedExtra;

// What a press does in each situation, decided in one place from the show's phase and the
// model's state: the whole table, so that no situation is left to chance.
TEST(HandShowTest, EverySituationDecidesWhatAPressDoes) {
    // The first four values after the name are the situation, the remaining ones the decisions
    // expected from it.
    struct Case {
        const char* what;
        ShowPhase phase;
        SlotState state;
        bool scratch;
        bool sounds;
        PlayAction play;
        ExtraAction extra;
        bool setup;
        bool leave;
        bool autoActs;
    };
    using P = PlayAction;
    using X = ExtraAction;
    constexpr SlotState kBet = SlotState::BET;
    constexpr SlotState kExtra = SlotState::EXTRA;
    const Case cases[] = {
        {"idle, bet phase", ShowPhase::IDLE, kBet, false, false, P::START_HAND, X::START_TURBO,
         true, true, true},
        {"idle, extra phase", ShowPhase::IDLE, kExtra, false, false, P::CLOSE_EXTRA, X::BUY, false,
         true, true},
        {"advert countdown", ShowPhase::COUNTDOWN, kBet, false, false, P::NOTHING, X::NOTHING,
         false, false, true},
        {"thirty-ball drop", ShowPhase::DROP, kBet, false, false, P::PAUSE, X::NOTHING, false,
         false, false},
        {"thirty-ball drop opening extras", ShowPhase::DROP, kExtra, false, false, P::PAUSE,
         X::NOTHING, false, false, false},
        {"pattern sounds", ShowPhase::DROP, kBet, false, true, P::NOTHING, X::NOTHING, false, false,
         false},
        {"extra ball dropping", ShowPhase::DROP_EXTRA, kExtra, false, false, P::CLOSE_EXTRA,
         X::NOTHING, false, false, false},
        {"scratch pending", ShowPhase::DROP_EXTRA, kExtra, true, false, P::CLOSE_EXTRA, X::SCRATCH,
         false, false, false},
        {"prize count-up", ShowPhase::PAYING, kBet, false, false, P::HURRY, X::HURRY, true, false,
         false},
        {"sounds over a count-up", ShowPhase::PAYING, kBet, false, true, P::NOTHING, X::NOTHING,
         true, false, false},
        {"jackpot, extra phase open", ShowPhase::JACKPOT, kExtra, false, false, P::HURRY, X::HURRY,
         false, true, true},
    };
    // One screen serves the whole table, so each row must set phase, state, scratch and sounds; a
    // value left out would carry over from the row before.
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandShowProbe::SetPhase(g.show, c.phase);
        s.Model().data.state = c.state;
        // Zero stands for a ball waiting to be scratched, -1 for none.
        g.scretchBall = c.scratch ? 0 : -1;
        g.soundPlaying = c.sounds;
        EXPECT_EQ(g.show.WhatPlayDoes(false), c.play);
        // With true passed, only the countdown holds the press back; even pattern sounds, which
        // block a plain press, let it through as SIMULATE.
        EXPECT_EQ(g.show.WhatPlayDoes(true),
                  c.phase == ShowPhase::COUNTDOWN ? P::NOTHING : P::SIMULATE);
        EXPECT_EQ(g.show.WhatExtraDoes(), c.extra);
        EXPECT_EQ(g.show.SetupOpen(), c.setup);
        EXPECT_EQ(g.CanButtonExit(), c.leave);
        EXPECT_EQ(g.show.AutoMayAct(), c.autoActs);
        // The flags others read follow the phase.
        EXPECT_EQ(g.ballDropping, c.phase == ShowPhase::DROP || c.phase == ShowPhase::DROP_EXTRA);
        EXPECT_EQ(g.prizePaying, c.phase == ShowPhase::PAYING);
        EXPECT_EQ(g.adWaitOn, c.phase == ShowPhase::COUNTDOWN);
    }
}

// One hand's show is one sequence, from the press to the last coin of its payout.
TEST(HandShowTest, AHandIsOneSequenceFromTheFirstBallToTheLastCoin) {
    GameScreen s(testing::kSeedPaid);
    GameCtrl& g = *s.game;
    const Stage& stage = s.rt.GetStage();
    s.rt.Press(s.Button(PlayButton::Play));
    // Taken right after the press and checked again in the count-up: if the payout ran as a
    // sequence of its own, this handle would have stopped by then.
    const SequenceHandle hand = g.show.Running();
    ASSERT_TRUE(stage.IsRunning(hand));
    EXPECT_EQ(g.show.Phase(), ShowPhase::DROP);
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return g.show.Phase() != ShowPhase::DROP; }));
    EXPECT_EQ(g.show.Phase(), ShowPhase::PAYING);  // the drop's end started the count-up
    EXPECT_TRUE(stage.IsRunning(hand));
    // The step limit makes a show that hangs fail here instead of running on.
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return !stage.IsRunning(hand); }));
    EXPECT_EQ(g.show.Phase(), ShowPhase::IDLE);
    EXPECT_EQ(s.Counter(g.credit), std::to_string(s.Model().data.credit));
    EXPECT_EQ(s.Played(assets::kSndPay), 6);
}

}  // namespace
}  // namespace bingo
