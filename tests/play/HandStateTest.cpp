#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "play/Dimming.h"
#include "play/Pulse.h"
#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedExtra;
using testing::kSeedExtraCheap;
using testing::kSeedScratch;

/// The first hand of this seed (four cards, bet 1) opens an extra phase whose first ball is
/// free.
constexpr uint64_t kSeedFreeBall = 4;

float Opacity(const Element* e) {
    return e->text ? e->text->color.a : e->image->color.a;
}

// However the hand closes, what belonged to its offer stays on screen dimmed at once (the
// marker, the one-ball-to-go counter as it was, the cards' win amounts), and the next hand
// starts with them bright and cleared.
TEST(HandStateTest, TheOfferDimsAsTheHandClosesAndTheNextHandStartsBright) {
    enum class Close { CANCEL, BUY_TO_THE_END };
    for (const Close how : {Close::CANCEL, Close::BUY_TO_THE_END}) {
        SCOPED_TRACE(how == Close::CANCEL ? "cancel" : "buy to the end");
        GameScreen s(how == Close::CANCEL ? kSeedExtra : kSeedExtraCheap);
        GameCtrl& g = *s.game;
        Slot& m = s.Model();
        s.rt.Press(s.Button(PlayButton::Play));
        ASSERT_TRUE(s.StepUntilIdle());
        ASSERT_EQ(m.data.state, SlotState::EXTRA);
        const std::string oneBallToGo = s.Counter(g.goodTotal);
        EXPECT_EQ(Opacity(g.extraBlue), 1.0f);
        EXPECT_EQ(Opacity(g.goodTotal), 1.0f);
        if (how == Close::CANCEL) {
            s.rt.Press(s.Button(PlayButton::Play));
        } else {
            m.data.credit = 100000;
            while (m.data.state == SlotState::EXTRA) {
                ASSERT_TRUE(s.rt.Press(s.Button(PlayButton::Extra)));
                ASSERT_TRUE(s.StepUntilIdle());
            }
        }
        EXPECT_EQ(m.data.state, SlotState::BET);
        EXPECT_TRUE(g.extraBlue->IsShown());  // as before: it stays until the next hand
        EXPECT_EQ(Opacity(g.extraBlue), kDimmedOpacity);
        EXPECT_EQ(Opacity(g.goodTotal), kDimmedOpacity);
        if (how == Close::CANCEL) {
            EXPECT_EQ(s.Counter(g.goodTotal), oneBallToGo);
        }
        int32_t amounts = 0;
        for (const BingoCard* card : g.bingoCards) {
            for (const Element* win : card->cellTxtGood) {
                if (win->IsShown()) {
                    ++amounts;
                    EXPECT_EQ(Opacity(win), kDimmedOpacity);
                }
            }
        }
        EXPECT_GT(amounts, 0);

        ASSERT_TRUE(s.StepUntilIdle());
        m.data.credit = 100000;
        s.rt.Press(s.Button(PlayButton::Play));
        EXPECT_FALSE(g.extraBlue->IsShown());
        EXPECT_EQ(s.Counter(g.goodTotal), "");
        EXPECT_EQ(Opacity(g.extraBlue), 1.0f);
        EXPECT_EQ(Opacity(g.goodTotal), 1.0f);
        for (const Element* win : g.bingoCards[0]->cellTxtGood) {
            EXPECT_FALSE(win->IsShown());
            EXPECT_EQ(Opacity(win), 1.0f);
        }
    }
}

// The next extra ball's price stands once, with its word; a free one says FREE, on its badge
// and on the button that takes it.
TEST(HandStateTest, AFreeBallSaysFreeAndAPriceIsNamedAndShownOnce) {
    struct Case {
        uint64_t seed;
        bool free;
        const char* caption;
    };
    for (const Case c :
         {Case{kSeedFreeBall, true, "FREE\nBALL"}, Case{kSeedExtra, false, "BUY\nEXTRA"}}) {
        GameScreen s(c.seed);
        GameCtrl& g = *s.game;
        s.rt.Press(s.Button(PlayButton::Play));
        ASSERT_TRUE(s.StepUntilIdle());
        ASSERT_EQ(s.Model().data.state, SlotState::EXTRA);
        ASSERT_EQ(s.Model().extraPrice == 0, c.free);
        const BigDisplayCtrl& d = *g.bigDisplay;
        EXPECT_EQ(s.Caption(PlayButton::Extra), c.caption);
        EXPECT_EQ(d.extraFreeWord->IsShownInTree(), c.free);
        EXPECT_EQ(d.extraPriceWord->IsShownInTree(), !c.free);
        EXPECT_EQ(d.extraValue->IsShownInTree(), !c.free);
        EXPECT_EQ(HeadlessRuntime::TextOf(*d.extraValue), std::to_string(s.Model().extraPrice));
        EXPECT_FALSE(d.msgExtraValue->IsShownInTree());  // the price is on the badge only
        EXPECT_TRUE(d.msgExtra->IsShownInTree());
    }
}

// While an extra ball waits under its scratch cover, automatic play or not, SCRATCH swells
// slowly and the big display asks for it; the last scratch puts both away.
TEST(HandStateTest, AWaitingScratchIsAskedFor) {
    GameScreen s(kSeedScratch);
    GameCtrl& g = *s.game;
    Element& extra = s.Button(PlayButton::Extra);
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    s.rt.Press(extra);
    ASSERT_EQ(g.scretchBall, 0);
    g.ChangeAuto(true);
    EXPECT_TRUE(g.scratchPrompt->IsShown());
    float largest = 1.0f;
    int32_t swells = 0;
    float previous = 1.0f;
    bool growing = false;
    for (int32_t frame = 0; frame < 300; ++frame) {  // 3 s of waiting
        s.rt.Step();
        const float scale = extra.scale.x;
        largest = std::max(largest, scale);
        if (scale > previous && !growing) {
            ++swells;
        }
        growing = scale > previous;
        previous = scale;
    }
    EXPECT_TRUE(g.autoGame);  // it waits for the player
    EXPECT_TRUE(g.scratchPrompt->IsShown());
    EXPECT_GT(largest, 1.03f);
    EXPECT_LE(largest, 1.0f + Pulse::kSwell + 1e-4f);
    EXPECT_GE(swells, 2);
    EXPECT_LE(swells, 3);  // under one swell a second
    for (int32_t press = 0; press < 7; ++press) {
        s.rt.Press(extra);
    }
    EXPECT_EQ(g.scretchBall, -1);
    EXPECT_FALSE(g.scratchPrompt->IsShown());
    s.rt.Step();
    EXPECT_EQ(extra.scale.x, 1.0f);
}

// NOT ENOUGH CREDITS and its way to the credit screen go when the hand they were about
// closes, and whenever the play screen may not be left.
TEST(HandStateTest, TheNotEnoughCreditsNoticeGoesWhenTheHandCloses) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    m.data.credit = 0;  // the pending 3 do not buy a ball of 4
    s.rt.Press(s.Button(PlayButton::Extra));
    ASSERT_TRUE(g.noCredit->Shown());
    s.rt.Press(s.Button(PlayButton::Play));  // cancel: the prize is counted in
    EXPECT_FALSE(g.noCredit->Shown());
    ASSERT_TRUE(g.prizePaying);
    g.noCredit->Show();  // however it came up while the screen may not be left
    s.rt.Step();
    EXPECT_FALSE(g.noCredit->Shown());
}

// PAUSED stands where no ball of the paused drop lies.
TEST(HandStateTest, PausedHidesNoBall) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.rt.StepUntil(
        20000, [&] { return s.Model().data.ballCount == 30 && s.Counter(g.ballCount) == "29"; }));
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(g.pausedMark->IsShown());
    s.rt.Step(300);  // every ball dropped so far comes to rest
    const Stage& stage = s.rt.GetStage();
    auto box = [&stage](const Element& e) {
        const Affine2D m = stage.ToPixels(e);
        const Vec2 a = m.Apply({-e.size.x / 2.0f, -e.size.y / 2.0f});
        const Vec2 b = m.Apply({e.size.x / 2.0f, e.size.y / 2.0f});
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)};
    };
    const auto plate = box(*g.pausedMark);
    int32_t balls = 0;
    for (BingoBall* ball : g.ball) {
        if (ball == nullptr || !ball->GetElement().IsShownInTree()) {
            continue;
        }
        ++balls;
        const auto b = box(ball->GetElement());
        const bool apart =
            b[2] <= plate[0] || plate[2] <= b[0] || b[3] <= plate[1] || plate[3] <= b[1];
        EXPECT_TRUE(apart) << "ball " << ball->number;
    }
    EXPECT_GE(balls, 28);
}

}  // namespace
}  // namespace bingo
