#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/game/PressScript.h"
#include "tests/pictures/GamePictures.h"

namespace bingo {
namespace {

struct Shape {
    int32_t width;
    int32_t height;
    const char* name;
};
constexpr Shape kShapes[] = {{1280, 720, "16x9"}, {960, 720, "4x3"}, {1680, 720, "21x9"}};
constexpr const char* kLanguages[] = {"en", "pt", "es"};

// Every screen and every message of the game, in the three languages and at 16:9, 4:3 and
// 21:9, looked at as a player would: nothing cut by the window, every text inside its box and
// in one language.
TEST(GamePictureTest, EveryScreenReadsInEachLanguageAndWindowShape) {
    for (const char* language : kLanguages) {
        for (const Shape& shape : kShapes) {
            const std::string name = std::string("game_") + language + "_" + shape.name;
            SCOPED_TRACE(name);
            GamePictures p(language, shape.width, shape.height);
            ASSERT_TRUE(p.Ok());
            // Checks what the player sees, and keeps the picture to look at.
            const auto look = [&](const std::string& what) {
                p.ExpectReadable(what);
                p.ExpectTextContrast(what);
                p.Save(name + "_" + what);
            };
            p.WalkEveryScreen(look);
        }
    }
}

// The player's own screens, in the three languages and the three window shapes: the figures
// with the question before a reset, the stop rules of automatic play, the last hands with an
// extra ball bought, the play screen under automatic play counting its hands, and the menu after
// the player picked another language.
TEST(GamePictureTest, ThePlayersOwnScreensReadInEachLanguageAndWindowShape) {
    for (const char* language : kLanguages) {
        for (const Shape& shape : kShapes) {
            const std::string name = std::string("player_") + language + "_" + shape.name;
            SCOPED_TRACE(name);
            GamePictures p(language, shape.width, shape.height);
            ASSERT_TRUE(p.Ok());
            const auto look = [&](const std::string& what) {
                p.ExpectReadable(what);
                p.ExpectTextContrast(what);
                p.Save(name + "_" + what);
            };
            p.WalkThePlayersScreens(look);
        }
    }
}

}  // namespace
}  // namespace bingo

namespace bingo {
namespace {

// In the extra phase at 1280 x 720: every white number (a marked cell, or the red frame of a
// cell that would win) and every win badge reads at 4.5:1 or more against what is under it,
// and the badges are at least 14 pixels high.
TEST(GamePictureTest, MarkedNumbersAndWinBadgesStandOutOnTheCards) {
    GamePictures p("pt", 1280, 720);
    ASSERT_TRUE(p.Ok());
    ASSERT_TRUE(p.Press(kPressMenuPlay));
    ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(p.StepUntilIdle());
    ASSERT_EQ(p.Model().data.state, SlotState::EXTRA);
    GameCtrl& g = p.Game();
    const Stage& stage = p.picture.GetStage();
    int32_t numbers = 0;
    int32_t badges = 0;
    // Both frames of the red blink: the cells that would win turn red with white numbers.
    for (int32_t frame = 0; frame < 2; ++frame) {
        p.Step(22);
        for (int32_t c = 0; c < p.Model().data.cardOpen; ++c) {
            BingoCard& card = *g.bingoCards[static_cast<size_t>(c)];
            for (int32_t i = 0; i < BingoCard::kCellCount; ++i) {
                Element& number = *card.cellTxtNum[static_cast<size_t>(i)];
                if (number.text->color == Color{1.0f, 1.0f, 1.0f, 1.0f}) {
                    ++numbers;
                    EXPECT_GE(p.TextContrast(number), 4.5) << "card " << c << " cell " << i;
                }
                Element& win = *card.cellTxtGood[static_cast<size_t>(i)];
                if (win.IsShown() && frame == 0) {
                    ++badges;
                    EXPECT_GE(p.TextContrast(win), 4.5) << "card " << c << " cell " << i;
                    const float pixelsHigh =
                        win.size.y * std::hypot(stage.ToPixels(win).c, stage.ToPixels(win).d);
                    EXPECT_GE(pixelsHigh, 14.0f);
                }
            }
        }
    }
    EXPECT_GT(numbers, 20);
    EXPECT_GT(badges, 3);
}

// A button that refuses a press looks different from one that takes it: the bet-phase
// buttons and MENU during a drop, PLAY during the advert countdown.
TEST(GamePictureTest, AButtonThatRefusesAPressIsDrawnDifferently) {
    GamePictures p("en", 1280, 720);
    ASSERT_TRUE(p.Ok());
    ASSERT_TRUE(p.Press(kPressMenuPlay));
    p.Step(100);  // the interstitial loads
    const PlayScreen& screen = p.Scene().play;
    Element& bet = *screen.buttons[IndexOf(PlayButton::Bet)];
    Element& play = *screen.buttons[IndexOf(PlayButton::Play)];
    Element& menu = *screen.menuButton;
    // The face, away from the caption.
    auto face = [&p](const Element& button) {
        PictureCanvas::Rgb sum;
        for (const float x : {-0.38f, 0.38f}) {
            const PictureCanvas::Rgb c = p.picture.ColourAt(button, x * button.size.x, 0.0f);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
        return sum;
    };
    p.picture.Draw();
    const PictureCanvas::Rgb betOn = face(bet);
    const PictureCanvas::Rgb menuOn = face(menu);
    const PictureCanvas::Rgb playOn = face(play);
    ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
    p.Step();
    ASSERT_TRUE(p.Game().ballDropping);
    p.picture.Draw();
    EXPECT_GT(face(bet).DistanceTo(betOn), 120);
    EXPECT_GT(face(menu).DistanceTo(menuOn), 60);
    EXPECT_LT(face(play).DistanceTo(playOn), 30);  // it pauses the drop

    ASSERT_TRUE(p.StepUntilIdle());
    if (p.Model().data.state == SlotState::EXTRA) {
        ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
        ASSERT_TRUE(p.StepUntilIdle());
    }
    p.Scene().admob->handsPlayedSinceInterstitial = 28;
    ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
    ASSERT_TRUE(p.Game().adWaitOn);
    ASSERT_TRUE(play.button->pressable);  // the controller keeps it pressable
    p.Step();
    p.picture.Draw();
    EXPECT_GT(face(play).DistanceTo(playOn), 120);
    EXPECT_GT(face(bet).DistanceTo(betOn), 120);
}

// A window resized from 16:9 to 4:3 and back, and to 21:9, keeps every button inside it.
TEST(GamePictureTest, AResizedWindowKeepsEveryButtonInside) {
    GamePictures p("es", 1280, 720);
    ASSERT_TRUE(p.Ok());
    ASSERT_TRUE(p.Press(kPressMenuPlay));
    p.Step();
    p.ExpectReadable("16:9");
    const Shape shapes[] = {{960, 720, "4x3"},
                            {1280, 720, "16x9_again"},
                            {1680, 720, "21x9"},
                            {1024, 768, "4x3_larger"}};
    for (const Shape& shape : shapes) {
        ASSERT_TRUE(p.picture.Resize(shape.width, shape.height));
        p.Step();
        p.ExpectReadable(shape.name);
        p.Save(std::string("game_resized_") + shape.name);
    }
    // The other screens follow the new shape too.
    ASSERT_TRUE(p.Press(kPressPlayMenu));
    p.ExpectReadable("menu after the resizes");
}

}  // namespace
}  // namespace bingo

namespace bingo {
namespace {

// The keyboard's frame is round at its corners like the buttons it frames, and the button
// under a resting mouse is drawn a little lighter than the same button without it.
TEST(GamePictureTest, TheFocusFrameIsRoundAndAHoveredButtonLights) {
    GamePictures p("en", 1280, 720);
    ASSERT_TRUE(p.Ok());
    ASSERT_TRUE(p.Press(kPressMenuPlay));
    const PlayScreen& screen = p.Scene().play;
    Element& bet = *screen.buttons[IndexOf(PlayButton::Bet)];
    p.PressKey(Key::Left);
    p.PressKey(Key::Left);
    p.PressKey(Key::Left);
    p.PressKey(Key::Left);
    ASSERT_EQ(screen.focus->Focused(), &bet);
    p.picture.Draw();
    const Element& frame = *screen.focus->frame;
    const float w = frame.size.x;
    const float h = frame.size.y;
    const float t = KeyFocus::kThickness;
    const PictureCanvas::Rgb side = p.picture.ColourAt(frame, 0.0f, h / 2.0f - t / 2.0f);
    const PictureCanvas::Rgb gold{255, 230, 128};
    EXPECT_LT(side.DistanceTo(gold), 150);
    // At the box's very corner there is no frame: it has rounded off.
    const PictureCanvas::Rgb corner = p.picture.ColourAt(frame, -w / 2.0f + 2.0f, h / 2.0f - 2.0f);
    EXPECT_GT(corner.DistanceTo(gold), 250);
    p.Save("play_focus_on_bet");

    auto face = [&p](const Element& button) {
        const PictureCanvas::Rgb c = p.picture.ColourAt(button, -0.38f * button.size.x, 0.0f);
        return c.r + c.g + c.b;
    };
    const int32_t plain = face(bet);
    const Vec2 at = p.picture.GetStage().PixelPosition(bet);
    p.picture.GetStage().Feed(InputEvent::Hover(at.x, at.y));
    p.Step();
    p.picture.Draw();
    EXPECT_GT(face(bet), plain + 30);
    p.Save("play_hover_on_bet");
}

}  // namespace
}  // namespace bingo

namespace bingo {
namespace {

// The banner of a paid hand at each tier, with two of the longest prize names and the largest
// amount, the big display asking for a scratch, and a free ball, in the three languages and
// the three window shapes: nothing cut, every text inside its box.
TEST(GamePictureTest, WinBannersAndPromptsReadInEachLanguageAndWindowShape) {
    constexpr uint64_t kSeedSuperWin = 319;
    constexpr uint64_t kSeedScratch = 1034;
    constexpr uint64_t kSeedFreeBall = 4;
    for (const char* language : kLanguages) {
        for (const Shape& shape : kShapes) {
            const std::string name = std::string("win_") + language + "_" + shape.name;
            SCOPED_TRACE(name);
            {
                GamePictures p(language, shape.width, shape.height, kSeedSuperWin);
                ASSERT_TRUE(p.Ok());
                const auto look = [&](const std::string& what) {
                    p.ExpectReadable(what);
                    p.ExpectTextContrast(what);
                    p.Save(name + "_" + what);
                };
                ASSERT_TRUE(p.Press(kPressMenuPlay));
                ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
                ASSERT_TRUE(p.StepUntil(60 * 60, [&p] { return p.Game().prizePaying; }));
                p.Step(20);
                look("paid_hand");
                WinShow& win = *p.Game().winShow;
                // Double triangle, double line and square: two long names and one more.
                constexpr uint32_t kLongNames = (1u << 2) | (1u << 4) | (1u << 6);
                const std::pair<const char*, uint32_t> tiers[] = {
                    {"small", 8}, {"big", 40}, {"super", 200}, {"mega", 2147483647u}};
                for (const auto& [tier, prize] : tiers) {
                    win.Begin(kLongNames, prize, 4);
                    p.Step(20);
                    look(std::string("tier_") + tier);
                }
            }
            {
                GamePictures p(language, shape.width, shape.height, kSeedScratch);
                ASSERT_TRUE(p.Ok());
                ASSERT_TRUE(p.Press(kPressMenuPlay));
                ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
                ASSERT_TRUE(p.StepUntilIdle());
                ASSERT_TRUE(p.Press(IndexOf(PlayButton::Extra)));
                ASSERT_TRUE(p.Game().scratchPrompt->IsShown());
                p.Step(30);
                p.ExpectReadable("scratch");
                p.Save(name + "_scratch");
            }
            {
                GamePictures p(language, shape.width, shape.height, kSeedFreeBall);
                ASSERT_TRUE(p.Ok());
                ASSERT_TRUE(p.Press(kPressMenuPlay));
                ASSERT_TRUE(p.Press(IndexOf(PlayButton::Play)));
                ASSERT_TRUE(p.StepUntilIdle());
                ASSERT_EQ(p.Model().extraPrice, 0);
                p.ExpectReadable("free_ball");
                p.Save(name + "_free_ball");
            }
        }
    }
}

}  // namespace
}  // namespace bingo
