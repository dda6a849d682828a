#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "play/Celebration.h"
#include "play/PrizeNames.h"
#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedPaidTen;

/// The first hand of this seed (four cards, bet 1) closes at once with 318 credits, 79 stakes:
/// a super win of four prize kinds.
constexpr uint64_t kSeedSuperWin = 319;

TEST(CelebrationTest, WinsGoUpATierAtTenFiftyAndTwoHundredStakes) {
    struct Case {
        uint64_t prize;
        uint64_t stake;
        WinTier tier;
    };
    const Case cases[] = {
        {9, 1, WinTier::SMALL},  {10, 1, WinTier::BIG},    {49, 1, WinTier::BIG},
        {50, 1, WinTier::SUPER}, {199, 1, WinTier::SUPER}, {200, 1, WinTier::MEGA},
        {39, 4, WinTier::SMALL}, {200, 4, WinTier::SUPER}, {60000, 40, WinTier::MEGA},
        {5, 0, WinTier::SMALL},  // no stake counts as one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TierOf(c.prize, c.stake), c.tier) << c.prize << " on " << c.stake;
    }
}

// Each tier up is bigger and livelier than the one below; a calm style keeps every banner
// still, and no style flashes more than three times a second.
TEST(CelebrationTest, BiggerWinsEscalateAndTheCalmStyleStillsEveryMotion) {
    const WinTier tiers[] = {WinTier::SMALL, WinTier::BIG, WinTier::SUPER, WinTier::MEGA};
    const CelebrationStyle lively = CelebrationStyle::Lively();
    CelebrationLook below = LookOf(WinTier::SMALL, lively);
    EXPECT_EQ(below.notes, 0);
    EXPECT_EQ(below.coins, 0);
    for (size_t t = 1; t < 4; ++t) {
        const CelebrationLook look = LookOf(tiers[t], lively);
        EXPECT_GT(look.scale, below.scale) << t;
        EXPECT_GT(look.coins, below.coins) << t;
        EXPECT_GT(look.notes, below.notes) << t;
        EXPECT_GE(look.shake, below.shake) << t;
        EXPECT_LE(look.flashesPerSecond, 3.0f);
        below = look;
    }
    EXPECT_GT(LookOf(WinTier::MEGA, lively).shake, 0.0f);
    EXPECT_TRUE(LookOf(WinTier::MEGA, lively).glow);

    for (const WinTier tier : tiers) {
        const CelebrationLook calm = LookOf(tier, CelebrationStyle::Calm());
        EXPECT_EQ(calm.coins, 0);
        EXPECT_EQ(calm.shake, 0.0f);
        EXPECT_FALSE(calm.glow || calm.pop);
        EXPECT_EQ(calm.flashesPerSecond, 0.0f);
        EXPECT_EQ(calm.notes, LookOf(tier, lively).notes);  // the fanfare still sounds
    }
    const JackpotLook calmJackpot = JackpotLookOf(CelebrationStyle::Calm());
    EXPECT_FALSE(calmJackpot.coins || calmJackpot.swell);

    CelebrationStyle frantic;
    frantic.flashesPerSecond = 12.0f;
    EXPECT_EQ(LookOf(WinTier::BIG, frantic).flashesPerSecond, 3.0f);
}

TEST(CelebrationTest, AmountsAreGroupedInTheLanguagesWay) {
    struct Case {
        uint64_t value;
        int32_t language;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {999, 0, "999"},
        {1000, 0, "1,000"},
        {1500, 1, "1.500"},
        {1234567, 0, "1,234,567"},
        {1234567, 2, "1.234.567"},
        {100000, 2, "100.000"},
        {4294967295u, 0, "4,294,967,295"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupedNumber(c.value, c.language), c.text) << c.value;
    }
}

// A small win: the banner names the prizes and their amount from the first step of the
// count-up, the paid patterns flash on their cards no more than three times a second, and
// when the count-up ends everything stands still; a new hand, or a new bet, puts it away.
TEST(WinShowTest, APaidHandShowsItsBannerWhileTheCountUpRunsAndFlashesItsPatterns) {
    GameScreen s(kSeedPaidTen);
    GameCtrl& g = *s.game;
    WinShow& win = *g.winShow;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(20000, [&] { return g.prizePaying; }));
    ASSERT_TRUE(win.GetElement().IsShown());
    EXPECT_TRUE(win.Celebrating());
    EXPECT_EQ(win.Tier(), WinTier::SMALL);  // 10 credits on a stake of 4
    EXPECT_EQ(HeadlessRuntime::TextOf(*win.amount), "10");
    EXPECT_EQ(HeadlessRuntime::TextOf(*win.names), WinShow::NamesText(g.PaidKinds(), 0));
    EXPECT_NE(g.PaidKinds(), 0u);
    EXPECT_EQ(HeadlessRuntime::TextOf(*win.title), "WIN");

    // The paid outlines: the first overlays of the cards that paid.
    std::vector<Element*> paid;
    for (int32_t c = 0; c < GameCtrl::kCards; ++c) {
        const uint32_t patterns = s.Model().result.cards[static_cast<size_t>(c)].maskMaskId;
        Element* lines = g.bingoCards[static_cast<size_t>(c)]->linesHolder;
        for (int32_t k = 0; k < std::popcount(patterns); ++k) {
            paid.push_back(lines->Child(k));
        }
    }
    ASSERT_FALSE(paid.empty());
    int32_t changes = 0;
    float last = paid[0]->image->color.a;
    int32_t frames = 0;
    while (g.prizePaying && frames < 1000) {
        s.rt.Step();
        ++frames;
        changes += paid[0]->image->color.a != last ? 1 : 0;
        last = paid[0]->image->color.a;
    }
    EXPECT_GE(changes, 2);
    // Lit and dimmed once per flash: at most three flashes in each second.
    EXPECT_LE(changes, 2 * 3 * (frames / 100 + 1));
    EXPECT_FALSE(g.prizePaying);
    EXPECT_FALSE(win.Celebrating());
    EXPECT_TRUE(win.GetElement().IsShown());  // it says what the hand paid until the next
    for (const Element* line : paid) {
        EXPECT_EQ(line->image->color.a, 1.0f);
    }

    s.rt.Press(s.Button(PlayButton::Bet));
    EXPECT_FALSE(win.GetElement().IsShown());
}

// A super win gets its fanfare, coins and a shake; a press that hurries the count-up settles
// the banner at the next step, and the rest of the fanfare never sounds.
TEST(WinShowTest, AHurriedCountUpHurriesTheCelebration) {
    GameScreen s(kSeedSuperWin);
    s.SetPatternLengths(0.05f);  // the last ball's pattern sounds would refuse the press
    GameCtrl& g = *s.game;
    WinShow& win = *g.winShow;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(40000, [&] { return g.prizePaying; }));
    EXPECT_EQ(win.Tier(), WinTier::SUPER);
    EXPECT_EQ(HeadlessRuntime::TextOf(*win.amount), "318");
    EXPECT_EQ(HeadlessRuntime::TextOf(*win.title), "SUPER WIN!");
    s.rt.Step(10);
    int32_t coins = 0;
    for (const Element* coin : win.coins) {
        coins += coin->IsShown() ? 1 : 0;
    }
    EXPECT_EQ(coins, win.Look().coins);
    EXPECT_NE(win.body->position.x, 0.0f);  // shaking
    s.rt.Step(45);                          // 0.55 s: the first three notes of the fanfare
    EXPECT_EQ(win.NotesPlayed(), 3);
    const int32_t arpeggios = s.Played(assets::kSndExtraOpen);

    ASSERT_FALSE(g.soundPlaying);
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(100, [&] { return !g.prizePaying; }));
    EXPECT_FALSE(win.Celebrating());
    s.rt.Step(200);
    EXPECT_EQ(win.NotesPlayed(), 3);
    EXPECT_EQ(s.Played(assets::kSndExtraOpen), arpeggios);
    EXPECT_EQ(win.body->position.x, 0.0f);
    for (const Element* coin : win.coins) {
        EXPECT_FALSE(coin->IsShown());
    }
}

// The calm style, the one switch: the same banner, standing still from its first frame.
TEST(WinShowTest, TheCalmStyleShowsASteadyBanner) {
    GameScreen s(kSeedSuperWin);
    GameCtrl& g = *s.game;
    g.celebration = CelebrationStyle::Calm();
    WinShow& win = *g.winShow;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(40000, [&] { return g.prizePaying; }));
    for (int32_t frame = 0; frame < 100; ++frame) {
        s.rt.Step();
        ASSERT_EQ(win.body->position.x, 0.0f);
        ASSERT_EQ(win.body->scale.x, win.Look().scale);
        for (const Element* coin : win.coins) {
            ASSERT_FALSE(coin->IsShown());
        }
        ASSERT_FALSE(win.glow->IsShown());
    }
}

}  // namespace
}  // namespace bingo
