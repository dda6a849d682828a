#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/CaptionLine.h"
#include "play/SoundCaptions.h"
#include "play/TextLang.h"
#include "tests/play/GameCtrlFixture.h"

namespace bingo {
namespace {

using testing::GameScreen;
using testing::kSeedExtra;
using testing::kSeedTopNearWin;

std::vector<std::string_view> EverySound() {
    std::vector<std::string_view> clips(assets::kEffectSounds.begin(), assets::kEffectSounds.end());
    clips.insert(clips.end(), assets::kSndPrizeMask.begin(), assets::kSndPrizeMask.end());
    return clips;
}

// Every clip the generator makes, and the play screen loads, names what it tells in each
// language, with nothing left to fill in.
TEST(SoundCaptionsTest, EverySoundOfTheSetHasACaptionInThreeLanguages) {
    GameScreen s(kSeedExtra);
    for (const std::string_view clip : EverySound()) {
        SCOPED_TRACE(std::string(clip));
        const SoundCaption* caption = CaptionOfClip(clip);
        ASSERT_NE(caption, nullptr);
        const std::string words = CaptionWords(*caption, *s.game, false);
        EXPECT_EQ(std::count(words.begin(), words.end(), '|'), 2) << words;
        for (int32_t id = 0; id < 3; ++id) {
            const std::string piece = TextLang::TranslateText(words, id);
            EXPECT_FALSE(piece.empty());
            EXPECT_EQ(piece.find('%'), std::string::npos) << piece;
        }
    }
    EXPECT_EQ(CaptionOfClip("no_such_clip"), nullptr);
}

// The words are about the moment the sound plays: the ball drawn, the bet, the cards open, the
// speed rather than new numbers when the speed stepped, the prize a card is one ball from.
TEST(SoundCaptionsTest, TheWordsNameWhatTheSoundTellsAtThatMoment) {
    GameScreen s(kSeedTopNearWin);
    GameCtrl& g = *s.game;
    s.rt.Press(s.Button(PlayButton::Play));
    ASSERT_TRUE(s.StepUntilIdle());
    ASSERT_EQ(s.Model().data.state, SlotState::EXTRA);
    const std::string ball30 = std::to_string(s.Model().data.balls[29]);
    const std::string ball41 = std::to_string(s.Model().data.balls[40]);
    struct Case {
        std::string_view clip;
        int32_t language;
        bool speedChanged;
        std::string ballCounter;  // what the ball counter shows
        std::string words;
    };
    const std::vector<Case> cases = {
        {assets::kSndBall, 0, false, "30", "Ball " + ball30},
        {assets::kSndBallExtra, 2, false, "41", "Última bola extra: " + ball41},
        {assets::kSndBtnBet, 1, false, "30", "Aposta 1 por cartela"},
        {assets::kSndOpenCard, 0, false, "30", "4 cards open"},
        {assets::kSndCardNum, 0, false, "30", "New card numbers"},
        {assets::kSndCardNum, 2, true, "30", "Velocidad 10"},
        {assets::kSndHeart, 0, false, "30", "One ball from BINGO"},
        {assets::kSndNoCredit, 1, false, "30", "Créditos insuficientes"},
        {assets::kSndJackpotWin, 2, false, "30", "¡Jackpot!"},
        {assets::kSndPrizeMask[18], 2, false, "30", "¡LÍNEA!"},
        {assets::kSndPrizeMask[0], 1, false, "30", "BINGO!"},
    };
    for (const Case& c : cases) {
        g.ballCount->text->text = c.ballCounter;
        const std::string words = CaptionWords(*CaptionOfClip(c.clip), g, c.speedChanged);
        EXPECT_EQ(TextLang::TranslateText(words, c.language), c.words) << c.clip;
    }
    s.Model().data.cardOpen = 1;
    EXPECT_EQ(
        TextLang::TranslateText(CaptionWords(*CaptionOfClip(assets::kSndOpenCard), g, false), 2),
        "1 cartón abierto");
}

// The line on the play screen: nothing while off; on, each sound's caption with the next
// frame; a weighty caption holds against a light one until it has been read; all gone a few
// seconds after the last sound.
TEST(CaptionLineTest, ShowsEachSoundsCaptionAndLetsTheWeightyOnesBeRead) {
    GameScreen s(kSeedExtra);
    CaptionLine& line = *s.screen.captions;
    s.rt.Press(s.Button(PlayButton::Play));
    s.rt.Step(3);
    EXPECT_EQ(line.Shown(), "");
    EXPECT_FALSE(line.plate->IsShownInTree());
    ASSERT_TRUE(s.StepUntilIdle());

    line.SetOn(true);
    s.rt.Press(s.Button(PlayButton::Extra));  // buys the first extra ball
    s.rt.Step();
    EXPECT_EQ(line.Shown(), "Extra ball " + std::to_string(s.Model().data.balls[30]));
    EXPECT_TRUE(line.plate->IsShownInTree());
    EXPECT_EQ(HeadlessRuntime::TextOf(*line.words), line.Shown());
    ASSERT_TRUE(s.StepUntilIdle());

    s.Model().data.credit = 0;
    s.Model().data.prize = 0;
    s.rt.Press(s.Button(PlayButton::Extra));  // refused for lack of credit
    s.rt.Step();
    EXPECT_EQ(line.Shown(), "Not enough credits");
    s.rt.Press(s.Button(PlayButton::Speed));
    s.rt.Step();
    EXPECT_EQ(line.Shown(), "Not enough credits");  // a speed step weighs less
    s.rt.Step(static_cast<int32_t>(CaptionLine::kReadSeconds / GameScreen::kFrame));
    s.rt.Press(s.Button(PlayButton::Speed));
    s.rt.Step();
    EXPECT_EQ(line.Shown(), "Speed 12");
    s.rt.Step(static_cast<int32_t>(CaptionLine::kShownSeconds / GameScreen::kFrame) + 1);
    EXPECT_EQ(line.Shown(), "");
    EXPECT_FALSE(line.plate->IsShownInTree());

    s.rt.Press(s.Button(PlayButton::Speed));
    line.SetOn(false);
    s.rt.Step();
    EXPECT_EQ(line.Shown(), "");
}

}  // namespace
}  // namespace bingo
