/*
 * Runs the play screen headless and checks its controller's first frame, captions, button states
 * and bet-phase commands. Most tests build a GameScreen from a seed whose first hand is known,
 * press buttons or call the controller's handlers, then compare the model, the shown texts and the
 * clip counts. The seed decides the phase in which a hand ends, so a test that needs the extra
 * phase asserts that state before it goes on. Some tests write model fields directly to reach a
 * situation, and they step until idle where a drop or count-up has to end first.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/TextLang.h"
#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kCaptionedButtons;
using testing::kSeedExtra;
using testing::kSeedPaid;
using testing::kSetupButtons;

TEST(GameCtrlSetupTest, FindsItsViewsAndDrawsTheFreshMachine) {
    GameScreen s(kSeedPaid);
    GameCtrl& g = *s.game;

    // Template ball plus 44 copies, each a ball view at the rest position.
    ASSERT_EQ(g.ballHolder->ChildCount(), 45);
    for (BingoBall* view : g.ball) {
        ASSERT_NE(view, nullptr);
    }
    EXPECT_EQ(g.ball[44]->GetElement().position, (Vec3{1200.0f, 340.0f, 0.0f}));
    for (BingoCard* card : g.bingoCards) {
        EXPECT_NE(card, nullptr);
    }
    EXPECT_TRUE(g.slot.initied);
    EXPECT_EQ(s.Counter(g.credit), "10000");
    EXPECT_EQ(s.Counter(g.bet), "4");  // four open cards at bet 1
    EXPECT_EQ(s.Counter(g.prize), "0");
    // The model's units are a hundred times finer than the value JackpotString takes: 40000000 /
    // 100 = 400000, which is written 4,000.00.
    EXPECT_EQ(s.Counter(g.jackpot), "4,000.00");  // 40000000 units
    EXPECT_EQ(s.Counter(g.ballCount), "0");
    EXPECT_EQ(s.Counter(g.goodTotal), "");
    EXPECT_EQ(g.speedValue, 10);
    // The speed marker moves 6.6 per speed step and reaches x = 0 at speed 20, so speed 10 puts it
    // at (10 - 20) * 6.6 = -66.
    EXPECT_FLOAT_EQ(g.speed->position.x, -66.0f);
    EXPECT_FALSE(HeadlessRuntime::Visible(*g.adCounter));
    EXPECT_FALSE(g.freeExtra->IsShown());
    EXPECT_FALSE(g.extraBlue->IsShown());
    EXPECT_FALSE(g.objHeart->IsShown());
    EXPECT_EQ(s.Caption(PlayButton::Play), "PLAY");
    EXPECT_EQ(g.buttonText[IndexOf(PlayButton::Play)]->text->fontSize, 48.0f);
    EXPECT_EQ(s.Caption(PlayButton::Extra), "TURBO");
    EXPECT_TRUE(g.CanButtonExit());
}

TEST(GameCtrlSetupTest, AModelAlreadyInitialisedIsNotDealtAgain) {
    HeadlessRuntime rt;
    XoshiroRandom random(5);
    MemoryPreferenceStore store;
    ManualClock clock;
    CapturedLog log;
    Element& e = rt.Root().AddChild("game");
    GameCtrl& g = e.AddObject<GameCtrl>(Services{&random, &store, &clock, &log}, rt.Catalog());
    // GetSlot has to run before the first Step: the slot it returns is already initialised, so the
    // set-up in that frame meets a model it must leave alone. The altered credit and the
    // remembered numbers would show a second deal.
    Slot& slot = g.GetSlot();
    ASSERT_TRUE(slot.initied);
    slot.data.credit = 777;
    const auto cards = slot.data.card[0].numbers;
    rt.Step();  // set-up, with no other view attached
    EXPECT_TRUE(g.IsCreated());
    EXPECT_EQ(slot.data.credit, 777);
    EXPECT_EQ(slot.data.card[0].numbers, cards);
}

TEST(GameCtrlSetupTest, JackpotTextFormats) {
    struct Case {
        int32_t value;
        int32_t language;
        const char* text;
    };
    // The last two digits are the decimals, padded with zeros for small values, so 5 gives 0.05.
    // Language 0 puts a point before them, while 1 and 2 use a comma there as well as between
    // thousands. 99999 and 100000 lie on either side of the first thousands separator.
    const Case cases[] = {
        {99999, 0, "999.99"},        {100000, 0, "1,000.00"}, {100005, 0, "1,000.05"},
        {100005, 1, "1,000,05"},     {400000, 0, "4,000.00"}, {400000, 2, "4,000,00"},
        {1234567, 0, "12,345.67"},   {5, 0, "0.05"},          {5, 1, "0,05"},
        {16000000, 0, "160,000.00"}, {12345, 2, "123,45"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameCtrl::JackpotString(c.value, c.language), c.text) << c.value;
    }

    // The same value through a whole screen, to show that the controller passes on the device's
    // language: with "pt" the decimals follow a comma.
    GameScreen s(kSeedPaid, "pt");
    s.game->jackpotText(100005);
    EXPECT_EQ(s.Counter(s.game->jackpot), "1,000,05");
}

TEST(GameCtrlSetupTest, CaptionsInTheThreeLanguages) {
    struct Case {
        const char* code;
        const char* bet;
        const char* cards;
        const char* numbers;
        const char* play;
        const char* cancel;
        const char* buyExtra;
    };
    const Case cases[] = {
        {"en", "BET", "OPEN\nCARDS", "CARD\nNUMBERS", "PLAY", "CANCEL", "BUY\nEXTRA"},
        {"pt", "APOSTA", "ABRIR\nCARTELAS", "MUDAR\nNÚMEROS", "JOGAR", "CANCELAR", "BOLA\nEXTRA"},
        {"es", "APUESTA", "ABRIR\nCARTON", "CAMBIAR\nNÚMEROS", "JUGAR", "CANCELAR", "EXTRA"},
    };
    for (const Case& c : cases) {
        // The language is read during set-up, so each one needs a screen of its own. The extra
        // seed is used because the cancel and buy captions appear only once the hand has reached
        // the extra phase.
        GameScreen s(kSeedExtra, c.code);
        EXPECT_EQ(s.Caption(PlayButton::Bet), c.bet) << c.code;
        EXPECT_EQ(s.Caption(PlayButton::Cards), c.cards) << c.code;
        EXPECT_EQ(s.Caption(PlayButton::CardNumbers), c.numbers) << c.code;
        EXPECT_EQ(s.Caption(PlayButton::Play), c.play) << c.code;
        s.rt.Press(s.Button(PlayButton::Play));
        ASSERT_TRUE(s.StepUntilIdle());
        ASSERT_EQ(s.Model().data.state, SlotState::EXTRA);
        EXPECT_EQ(s.Caption(PlayButton::Play), c.cancel) << c.code;
        EXPECT_EQ(s.Caption(PlayButton::Extra), c.buyExtra) << c.code;
    }
    // The Spanish scratch caption once read as a garbled word.
    EXPECT_EQ(TextLang::TranslateText(GameCtrl::kCaptionScratch, 2), "ARAÑAR");
}

TEST(GameCtrlSetupTest, ButtonsFollowTheSituation) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    // Bound once and read after each change of phase, since the controller alters the font size
    // and scale of this same element along with its caption.
    Element& caption4 = *g.buttonText[IndexOf(PlayButton::Play)];

    s.rt.Press(s.Button(PlayButton::Play));  // a thirty-ball drop
    for (const PlayButton b : kSetupButtons) {
        EXPECT_FALSE(s.Pressable(b)) << IndexOf(b);
    }
    EXPECT_FALSE(s.Pressable(PlayButton::Extra));
    EXPECT_TRUE(s.Pressable(PlayButton::Play));
    EXPECT_EQ(s.Caption(PlayButton::Play), "PAUSE");
    EXPECT_EQ(caption4.text->fontSize, 38.0f);
    EXPECT_EQ(s.Caption(PlayButton::Extra), "TURBO");
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_EQ(s.Caption(PlayButton::Play), "DROP");
    // 60 frames put 0.6 s between the press that paused and the next one, so that the next counts
    // as a single-ball press and not as the quick second press that resumes the drop.
    s.rt.Step(60);
    s.rt.Press(s.Button(PlayButton::Play));  // one ball, then a quick second press resumes
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_EQ(s.Caption(PlayButton::Play), "PAUSE");
    ASSERT_TRUE(s.StepUntilIdle());

    // Idle in the extra phase.
    ASSERT_EQ(s.Model().data.state, SlotState::EXTRA);
    for (const PlayButton b : kSetupButtons) {
        EXPECT_FALSE(s.Pressable(b)) << IndexOf(b);
    }
    EXPECT_TRUE(s.Pressable(PlayButton::Extra));
    EXPECT_TRUE(s.Pressable(PlayButton::Play));
    EXPECT_EQ(s.Caption(PlayButton::Play), "CANCEL");
    EXPECT_EQ(caption4.text->fontSize, 32.0f);
    EXPECT_FLOAT_EQ(caption4.scale.x, 0.9f);
    EXPECT_FLOAT_EQ(caption4.scale.y, 1.0f);

    // An extra ball drops: button 4 keeps the cancel caption but is disabled.
    s.rt.Press(s.Button(PlayButton::Extra));
    ASSERT_TRUE(g.ballDroppingExtra);
    // Unlike the thirty-ball drop, where Play stays enabled to pause, the drop of an extra ball
    // can be neither paused nor cancelled.
    EXPECT_FALSE(s.Pressable(PlayButton::Extra));
    EXPECT_FALSE(s.Pressable(PlayButton::Play));
    EXPECT_EQ(s.Caption(PlayButton::Play), "CANCEL");
    EXPECT_EQ(s.Caption(PlayButton::Extra), "BUY\nEXTRA");
    // Press reports false when the button is disabled, so the click never reaches the controller.
    EXPECT_FALSE(s.rt.Press(s.Button(PlayButton::Play)));
    EXPECT_FALSE(g.CanButtonExit());
    ASSERT_TRUE(s.StepUntilIdle());

    // Cancelling closes the hand: the play caption is back.
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    EXPECT_EQ(s.Model().data.state, SlotState::BET);
    EXPECT_EQ(s.Caption(PlayButton::Play), "PLAY");
    EXPECT_EQ(caption4.text->fontSize, 48.0f);
    EXPECT_FLOAT_EQ(caption4.scale.x, 1.0f);
    // Extra is among these: in the bet phase it is the turbo button, so it must be pressable again
    // too.
    for (const PlayButton b : kCaptionedButtons) {
        EXPECT_TRUE(s.Pressable(b)) << IndexOf(b);
    }
}

TEST(GameCtrlSetupTest, BetCardsSpeedAndAutoCommands) {
    GameScreen s(kSeedPaid);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();

    // Nine presses from bet 1 reach 10; the tenth wraps round to 1.
    for (int32_t press = 1; press <= 9; ++press) {
        s.rt.Press(s.Button(PlayButton::Bet));
        EXPECT_EQ(m.data.bet, 1 + press);
    }
    s.rt.Press(s.Button(PlayButton::Bet));
    EXPECT_EQ(m.data.bet, 1);
    s.rt.Press(s.Button(PlayButton::Bet));
    // The bet is now 2, and the card count goes 4, 1, 2, 3 over three presses. The bet is then set
    // to 6 in the model, so a single press gives 7 and the counter shows 3 * 7 = 21.
    s.rt.Press(s.Button(PlayButton::Cards));  // four open cards wrap to one
    EXPECT_EQ(m.data.cardOpen, 1);
    s.rt.Press(s.Button(PlayButton::Cards));
    s.rt.Press(s.Button(PlayButton::Cards));
    EXPECT_EQ(m.data.cardOpen, 3);
    m.data.bet = 6;
    s.rt.Press(s.Button(PlayButton::Bet));
    EXPECT_EQ(s.Counter(g.bet), "21");  // three cards at bet 7
    // Nine presses up to 10, one that wraps, one to reach 2 and one from 6 to 7 make 12.
    EXPECT_EQ(s.Played(assets::kSndBtnBet), 12);
    EXPECT_EQ(s.Played(assets::kSndOpenCard), 3);

    const auto numbers = m.data.card[0].numbers;
    s.rt.Press(s.Button(PlayButton::CardNumbers));
    EXPECT_NE(m.data.card[0].numbers, numbers);
    EXPECT_EQ(s.Played(assets::kSndCardNum), 1);

    g.SetSpeed(20);
    EXPECT_FLOAT_EQ(g.speed->position.x, 0.0f);
    // Speed wraps from its top value 20 to 0, which puts the marker at -132. The button shares its
    // clip with the card numbers button, hence a count of 2 below.
    s.rt.Press(s.Button(PlayButton::Speed));
    EXPECT_EQ(g.speedValue, 0);
    EXPECT_FLOAT_EQ(g.speed->position.x, -132.0f);
    EXPECT_EQ(s.Played(assets::kSndCardNum), 2);

    // A leftover idle time, so that the zero below proves the press restarts the wait before the
    // first automatic hand.
    g.autoTime = 0.3f;
    s.rt.Press(s.Button(PlayButton::Auto));
    EXPECT_TRUE(g.autoGame);
    EXPECT_EQ(g.autoTime, 0.0f);
    EXPECT_EQ(s.Counter(g.txtAutoGame), "AUTO");
    EXPECT_EQ(g.txtAutoGame->text->color, (Color{1.0f, 0.7f, 0.0f, 1.0f}));
    g.StopAutoGame();
    EXPECT_EQ(s.Counter(g.txtAutoGame), "MANUAL");
    EXPECT_EQ(g.txtAutoGame->text->color, (Color{1.0f, 1.0f, 0.0f, 1.0f}));
    // Only the Auto press made this sound; StopAutoGame, called directly, is silent.
    EXPECT_EQ(s.Played(assets::kSndMenuButton), 1);
}

TEST(GameCtrlSetupTest, BetCardsAndNumbersAreRefusedInTheExtraPhaseAndDuringADrop) {
    GameScreen s(kSeedExtra);
    GameCtrl& g = *s.game;
    Slot& m = s.Model();
    const auto numbers = m.data.card[0].numbers;

    // Calls the handlers directly because the buttons are disabled in these situations and a press
    // would stop there. This way the handlers' own refusal is tested.
    auto tryAll = [&] {
        g.OnClickBet();
        g.OnClickCards();
        g.OnClickCardNumber();
    };
    s.rt.Press(s.Button(PlayButton::Play));
    tryAll();  // during the drop
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(m.data.state, SlotState::EXTRA);
    tryAll();  // in the extra phase
    EXPECT_EQ(m.data.bet, 1);
    EXPECT_EQ(m.data.cardOpen, 4);
    EXPECT_EQ(m.data.card[0].numbers, numbers);
    // A refused command must be silent as well as leave the model unchanged.
    EXPECT_EQ(s.Played(assets::kSndBtnBet) + s.Played(assets::kSndOpenCard) +
                  s.Played(assets::kSndCardNum),
              0);

    s.rt.Press(s.Button(PlayButton::Play));  // cancel: they work again
    // There is no wait for idle after the cancel, so the commands must work as soon as the hand is
    // closed: bet 1 becomes 2 and four cards wrap to one.
    tryAll();
    EXPECT_EQ(m.data.bet, 2);
    EXPECT_EQ(m.data.cardOpen, 1);
    EXPECT_NE(m.data.card[0].numbers, numbers);
}

TEST(GameCtrlSetupTest, TooLittleCreditPlaysTheNoCreditSoundAndSaysSo) {
    GameScreen s(kSeedPaid);
    Slot& m = s.Model();
    const Notice& notice = *s.game->noCredit;
    EXPECT_FALSE(notice.Shown());
    m.data.credit = 3;  // the hand costs 4
    s.rt.Press(s.Button(PlayButton::Play));
    // In the bet phase Extra also tries to start a hand, so both buttons meet the same credit
    // check.
    s.rt.Press(s.Button(PlayButton::Extra));
    EXPECT_EQ(s.Played(assets::kSndNoCredit), 2);
    EXPECT_FALSE(s.game->ballDropping);
    EXPECT_EQ(m.data.credit, 3);
    EXPECT_EQ(m.data.hands, 0u);
    // Each refused press was still counted towards the interstitial.
    EXPECT_EQ(s.adverts.handsPlayed, 2);

    // The message stands for a while, each refusal starting its time again, then goes.
    EXPECT_TRUE(notice.Shown());
    // The refusal in between restarts the time. 300 frames after it, 6 s after the earlier
    // refusals, the message still stands; by 550 frames, 5.5 s after it, the message has gone.
    // Without the restart it would have vanished before the first check.
    s.rt.Step(300);
    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(300);
    EXPECT_TRUE(notice.Shown());
    s.rt.Step(250);
    EXPECT_FALSE(notice.Shown());

    // A hand that starts puts it away at once.
    s.rt.Press(s.Button(PlayButton::Play));
    // Makes sure the message is up, so that its absence below is due to the hand starting and not
    // to its time running out.
    ASSERT_TRUE(notice.Shown());
    m.data.credit = 100;
    s.rt.Press(s.Button(PlayButton::Play));
    EXPECT_TRUE(s.game->ballDropping);
    EXPECT_FALSE(notice.Shown());
}

TEST(GameCtrlSetupTest, AnExtraBallRefusedForLackOfCreditSaysSo) {
    GameScreen s(kSeedExtra);
    Slot& m = s.Model();
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(m.data.state, SlotState::EXTRA);
    // The pending prize counts towards the price of an extra ball along with the credit, so both
    // are emptied: 0 + 0 is below 4.
    m.data.credit = 0;
    m.data.prize = 0;  // the price is 4: nothing to pay it with
    s.rt.Press(s.Button(PlayButton::Extra));
    EXPECT_EQ(s.Played(assets::kSndNoCredit), 1);
    EXPECT_TRUE(s.game->noCredit->Shown());
}

}  // namespace
}  // namespace bingo
