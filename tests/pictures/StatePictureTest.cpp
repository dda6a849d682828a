#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/game/PressScript.h"
#include "runtime/ElementRecords.h"
#include "tests/pictures/GamePictures.h"
#include "tests/pictures/SeenColours.h"

namespace bingo {
namespace {

/// A window of each layout family, in CSS px.
struct Window {
    int32_t width;
    int32_t height;
    const char* family;
};
constexpr Window kWindows[] = {{1280, 720, "wide"}, {844, 390, "compact"}, {390, 844, "portrait"}};

/// What the last frame shows inside the element's rectangle (pixels).
Patch PatchOf(GamePictures& p, const Element& e) {
    const Affine2D map = p.picture.GetStage().ToPixels(e);
    float left = 1e9f;
    float top = 1e9f;
    float right = -1e9f;
    float bottom = -1e9f;
    const float hx = e.size.x * 0.5f;
    const float hy = e.size.y * 0.5f;
    for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 at = map.Apply(corner);
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    return Grab(p.picture, static_cast<int32_t>(left), static_cast<int32_t>(top),
                static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top));
}

/// A state of a place on the screen, as drawn (one of the frames of a blinking state).
struct Look {
    std::string state;
    std::string name;
    Patch patch;
};

/// Every pair of looks of one place in different states is told apart in every way of seeing
/// colours: by lightness 3:1 or by a shape. Looks of one state (the frames of a blink) are not
/// compared with each other. Prints the weakest pair.
void ExpectApart(const Window& w, const std::string& what, const std::vector<Look>& looks) {
    const std::string place = std::string(w.family) + " " + what;
    double weakest = 1e9;
    std::string which;
    for (size_t a = 0; a < looks.size(); ++a) {
        for (size_t b = a + 1; b < looks.size(); ++b) {
            if (looks[a].state == looks[b].state) {
                continue;
            }
            for (const Vision vision : kVisions) {
                const LookDifference d = CompareLooks(looks[a].patch, looks[b].patch, vision);
                EXPECT_TRUE(TellApart(d))
                    << place << ": " << looks[a].name << " and " << looks[b].name << " in "
                    << VisionName(vision) << " differ by " << d.meanContrast << ":1 and "
                    << d.shapeShare * 100.0 << " % of the pixels";
                const double margin =
                    std::max(d.meanContrast / kStateContrast, d.shapeShare / kShapeShare);
                if (margin < weakest) {
                    weakest = margin;
                    which = looks[a].name + " / " + looks[b].name + " in " + VisionName(vision);
                }
            }
        }
    }
    std::cout << "states of " << place << ": weakest pair " << which << ", " << weakest
              << " times what tells them apart\n";
}

/// The game on the play screen with a hand in its extra phase (seed 8).
class StatePictures {
public:
    explicit StatePictures(const Window& window, bool calm = false)
        : p("en", window.width, window.height) {
        if (!p.Ok()) {
            return;
        }
        p.Scene().Access().Restore(calm, std::nullopt, false, false);
        EXPECT_TRUE(p.Press(kPressMenuPlay));
        p.Step();
    }
    /// Draws a frame and takes the element's place.
    Look Take(const std::string& state, const Element& e, const std::string& frame = "") {
        p.picture.Draw();
        return {state, frame.empty() ? state : state + ", " + frame, PatchOf(p, e)};
    }
    GamePictures p;
};

// A card's cell in each state it can be in (open, marked, one ball short in both blink frames
// of the drop, one ball short with its win in both frames of the extra phase, paid): any two
// are told apart in common sight and in the three dichromacies.
void CellStates(const Window& w) {
    StatePictures s(w);
    ASSERT_TRUE(s.p.Ok());
    BingoCard& card = *s.p.Game().bingoCards[1];
    const Element& cell = *card.cellImage[7];
    const SlotData& data = s.p.Model().data;
    const auto reset = [&] {
        card.ResetCard(data.card[1].numbers, data.bet, true);
        card.StopAnimation();
    };
    std::vector<Look> looks;
    // Both frames of a blinking state, as drawn (drawing runs the blink's own step).
    const auto bothFrames = [&](const std::string& state) {
        bool seen[2] = {false, false};
        for (int32_t k = 0; k < 120 && !(seen[0] && seen[1]); ++k) {
            s.p.Step();
            s.p.picture.Draw();
            const int32_t frame = card.goodSwitch;
            if (!seen[frame]) {
                seen[frame] = true;
                looks.push_back(
                    {state, state + ", frame " + std::to_string(frame), PatchOf(s.p, cell)});
            }
        }
        EXPECT_TRUE(seen[0] && seen[1]) << state;
    };
    reset();
    looks.push_back(s.Take("open", cell));
    card.SetMask(1u << 7, 0, 0, 0, 0, nullptr);
    looks.push_back(s.Take("marked", cell));
    reset();
    card.SetMask(0, 1u << 7, 0, 0, 0, nullptr);
    bothFrames("one short");
    reset();
    std::array<uint32_t, 15> wins{};
    wins[7] = 100;
    card.SetMask(0, 1u << 7, 0, 0, 0, &wins);
    bothFrames("would win");
    ExpectApart(w, "a card's cell", looks);
}

/// Where a pattern's outline runs round the card's cells that a card mask names, in pixels:
/// along each side of a cell that borders no other cell of the mask, a band from a few pixels
/// inside the cell's box out to the middle of the gap beside it. The pixels of all the bands,
/// one after the other.
Patch PatchOfCellRims(GamePictures& p, const BingoCard& card, uint32_t mask) {
    const Stage& stage = p.picture.GetStage();
    const auto box = [&](const Element& cell) {
        const Affine2D map = stage.ToPixels(cell);
        const Vec2 a = map.Apply({-cell.size.x * 0.5f, -cell.size.y * 0.5f});
        const Vec2 b = map.Apply({cell.size.x * 0.5f, cell.size.y * 0.5f});
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)};
    };
    const std::array<float, 4> first = box(*card.cellImage[0]);
    const std::array<float, 4> second = box(*card.cellImage[1]);
    const float gap = std::max(0.0f, (second[0] - first[2]) * 0.5f);
    constexpr float kInside = 4.0f;  // pixels: the outline reaches over the cell's own frame
    const auto in = [mask](int32_t row, int32_t col) {
        return row >= 0 && row < 3 && col >= 0 && col < 5 && ((mask >> (row * 5 + col)) & 1u);
    };
    Patch rims;
    for (int32_t i = 0; i < 15; ++i) {
        const int32_t row = i / 5;
        const int32_t col = i % 5;
        if (!in(row, col)) {
            continue;
        }
        const std::array<float, 4> b = box(*card.cellImage[static_cast<size_t>(i)]);
        const auto x0 = static_cast<int32_t>(b[0] - gap);
        const auto y0 = static_cast<int32_t>(b[1] - gap);
        const auto x1 = static_cast<int32_t>(b[2] + gap);
        const auto y1 = static_cast<int32_t>(b[3] + gap);
        const Patch all = Grab(p.picture, x0, y0, x1 - x0, y1 - y0);
        for (int32_t y = 0; y < all.height; ++y) {
            for (int32_t x = 0; x < all.width; ++x) {
                const float px = static_cast<float>(all.left + x);
                const float py = static_cast<float>(all.top + y);
                const bool rim = (px < b[0] + kInside && !in(row, col - 1)) ||
                                 (px > b[2] - kInside && !in(row, col + 1)) ||
                                 (py < b[1] + kInside && !in(row - 1, col)) ||
                                 (py > b[3] - kInside && !in(row + 1, col));
                if (rim) {
                    rims.pixels.push_back(
                        all.pixels[static_cast<size_t>(y) * static_cast<size_t>(all.width) +
                                   static_cast<size_t>(x)]);
                }
            }
        }
    }
    rims.width = static_cast<int32_t>(rims.pixels.size());
    rims.height = 1;
    return rims;
}

// Every prize pattern's outline, in its own colour, round its marked cells: paid (a solid tube)
// and one ball short (a dashed line), each told apart from the same marks without it.
void PatternOutlines(const Window& w) {
    StatePictures s(w);
    ASSERT_TRUE(s.p.Ok());
    BingoCard& card = *s.p.Game().bingoCards[2];
    const SlotData& data = s.p.Model().data;
    for (size_t j = 0; j < SlotConf::prizeMask.size(); ++j) {
        const uint32_t mask = SlotConf::prizeMask[j][0];
        const uint32_t missing = mask & (~mask + 1u);  // its first cell
        const auto take = [&](const std::string& state, uint32_t marks, uint32_t paid,
                              uint32_t good) {
            card.ResetCard(data.card[2].numbers, data.bet, true);
            card.StopAnimation();
            card.SetMask(marks, 0, paid, good, 0, nullptr);
            s.p.picture.Draw();
            return Look{state, state, PatchOfCellRims(s.p, card, mask)};
        };
        ExpectApart(w, "pattern " + std::to_string(j) + " when paid",
                    {take("marked", mask, 0, 0), take("paid", mask, 1u << j, 0)});
        ExpectApart(w, "pattern " + std::to_string(j) + " one ball short",
                    {take("marked", mask & ~missing, 0, 0),
                     take("one short", mask & ~missing, 0, 1u << j)});
    }
}

// The pattern panel's cell of a pattern, at rest and lit one ball short; a button that takes a
// press and one that refuses it; the extra-ball marker lit and dimmed; the sound's lamp on and
// off; calm mode's switch on and off.
void ButtonsMarkersAndPanel(const Window& w) {
    StatePictures s(w);
    ASSERT_TRUE(s.p.Ok());
    GameCtrl& g = s.p.Game();
    MiniCtrl& panel = *g.miniCtrl;
    if (!panel.GetElement().IsShown()) {
        ASSERT_TRUE(s.p.Press(kPressPlayPrizes));  // the smaller families show it on request
    }
    {
        // Prize kind 11's thumbnail shows the bottom row: its cell 10 is a pattern cell.
        const int32_t entry = 11 * 15 + 10;
        const Element& cell = *panel.cellImageList[static_cast<size_t>(entry)];
        panel.ClearGood();
        std::vector<Look> looks{s.Take("at rest", cell)};
        std::array<uint32_t, SlotConf::KindCount> lit{};
        lit[11] = 1u << 10;
        panel.SetGood(lit);
        panel.stayOn = true;
        s.p.Step(30);
        looks.push_back(s.Take("lit", cell));
        panel.stayOn = false;
        panel.SetGood({});
        ExpectApart(w, "a pattern cell of the panel", looks);
    }
    if (std::string(w.family) != "wide") {
        ASSERT_TRUE(s.p.Press(kPressPlayPrizes));
    }
    {
        Element& bet = *s.p.Scene().play.buttons[static_cast<size_t>(IndexOf(PlayButton::Bet))];
        std::vector<Look> looks{s.Take("takes a press", bet)};
        ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));
        ASSERT_TRUE(s.p.StepUntilIdle());
        ASSERT_EQ(s.p.Model().data.state, SlotState::EXTRA);
        looks.push_back(s.Take("refuses it", bet));
        ExpectApart(w, "the BET button", looks);
    }
    {
        const Element& marker = *g.extraBlue;
        std::vector<Look> looks{s.Take("lit", marker)};
        ASSERT_TRUE(s.p.Press(IndexOf(PlayButton::Play)));  // the hand closes: dimmed
        ASSERT_TRUE(s.p.StepUntilIdle());
        looks.push_back(s.Take("dimmed", marker));
        ExpectApart(w, "the EXTRA BALLS marker", looks);
    }
    {
        const Element& lamp = *s.p.Scene().play.soundLamp;
        std::vector<Look> looks{s.Take("on", lamp)};
        ASSERT_TRUE(s.p.Press(kPressPlaySound));
        looks.push_back(s.Take("off", lamp));
        ExpectApart(w, "the sound's lamp", looks);
    }
    ASSERT_TRUE(s.p.Press(kPressPlayMenu));
    {
        const Element& lamp = *s.p.Scene().menu.calmLamp;
        std::vector<Look> looks{s.Take("off", lamp)};
        ASSERT_TRUE(s.p.Press(kPressMenuCalm));
        looks.push_back(s.Take("on", lamp));
        ExpectApart(w, "calm mode's lamp", looks);
    }
}

// In each layout family, each of these is told apart in common sight and in the three
// dichromacies.
TEST(StatePictureTest, ACellsStatesDifferForEveryVision) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.family);
        CellStates(w);
    }
}

TEST(StatePictureTest, APatternsOutlinesShowForEveryVision) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.family);
        PatternOutlines(w);
    }
}

TEST(StatePictureTest, ButtonsMarkersAndThePanelDifferForEveryVision) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.family);
        ButtonsMarkersAndPanel(w);
    }
}

}  // namespace
}  // namespace bingo
