// Where the elements stand in the compact landscape and the portrait layouts. The wide layout
// is the builders' own and is not listed here.
//
// To give an element a place: add one line to each family's list of its screen, naming the
// element by its path under the screen's root (names joined by '/', "name#k" for the k-th child
// of that name, "*" for every child), e.g.
//     Place("winBanner").At(Anchor::Top, 0, -300).Scale(1.2f).Font(40),
// At() counts from a point of the visible canvas (Top, Bottom, Left, TopRight, ...), Pos() from
// the parent's centre in its own units; Size, Scale, Font, Show and Hide set the rest. What a
// line leaves out keeps the builder's value, and the wide layout gets every value back.
//
// The compact canvas is 2215 x 1080 units (800 x 390 CSS px: 2.77 units a pixel), the portrait
// one 1080 x 1920 (360 x 640 CSS px: 3 units a pixel); a larger screen shows more canvas around
// them, which the anchors spread the elements over. In units, the smallest sizes the phone
// layouts keep are, compact / portrait: a text 34 / 36, a card number or counter 45 / 48, a
// pressable element 122 / 132 each way, with 22 / 24 between neighbours.
#include "layout/FamilyTables.h"

#include <array>

namespace bingo {
namespace {

constexpr Anchor kTop = Anchor::Top;
constexpr Anchor kBottom = Anchor::Bottom;
constexpr Anchor kCentre = Anchor::Centre;
constexpr Anchor kTopLeft = Anchor::TopLeft;
constexpr Anchor kTopRight = Anchor::TopRight;

// ---- play screen, compact: the rack, the display with the markers and the counters under the
// ways out along the top, the four cards in a row, the seven buttons along the bottom.

constexpr float kCompactCardStretch = 1.42f;  // taller cells: a number over its win badge
constexpr float kCompactStripY = 144.5f;

constexpr auto kPlayCompact = std::to_array<Place>({
    Place("background").At(kCentre, 0, 0).Fill(600, 600),
    Place("bigDisplay").At(kTopLeft, 977.5f, -142).Scale(0.785f),
    Place("bigDisplay/msgExtra").Pos(128, 0),
    Place("bigDisplay/msgExtra/label").Size(284, 200).Font(50),
    Place("bigDisplay/extra/priceWord").Pos(0, 30).Size(220, 56).Font(44),
    Place("bigDisplay/extra/extraValue").Pos(0, -26).Size(240, 64),
    Place("ballRails").At(kTopLeft, 436, -510).Scale(0.8f),
    Place("ballHolder").At(kTopLeft, 436, -510).Scale(0.8f),
    Place("ballHolder/ball/spin/number").Font(52),
    Place("ballChute").At(kTopLeft, 436, -510).Scale(0.8f),
    Place("ballChute/tube").Hide(),
    Place("displayHolder").At(kTopRight, -492.5f, -314.8f).Scale(1.06f),
    Place("displayHolder/credit").Pos(-302.8f, 65.5f),
    Place("displayHolder/bet").Pos(0, 65.5f),
    Place("displayHolder/prize").Pos(302.8f, 65.5f),
    Place("displayHolder/jackpot").Pos(-302.8f, -65.5f),
    Place("displayHolder/ballCount").Pos(0, -65.5f),
    Place("displayHolder/goodTotal").Pos(302.8f, -65.5f),
    Place("displayHolder/*/label").Size(282, 40).Font(32),
    Place("cardHolder").At(kBottom, 0, 328.5f).Scale(0.898f),
    Place("cardHolder/card").Size(580, 355),
    Place("cardHolder/card/closedBack").Size(580, 355),
    Place("cardHolder/card/cardImage").Size(580, 355),
    Place("cardHolder/card/cardImage/numbers").Pos(0, -8.6f).Scale(1, kCompactCardStretch),
    Place("cardHolder/card/cardImage/lines").Pos(-1, -27.1f).Scale(1, kCompactCardStretch),
    Place("cardHolder/card/cardImage/numbers/cell/number")
        .Pos(0, 11.5f)
        .Size(104, 58)
        .Scale(1, 1 / kCompactCardStretch)
        .Font(50),
    Place("cardHolder/card/cardImage/numbers/cell/win")
        .Pos(0, -16.1f)
        .Size(132, 45)
        .Scale(0.76f, 1 / kCompactCardStretch)
        .Font(38),
    Place("cardHolder/card/cardImage/betLabel").Pos(-188, kCompactStripY).Size(180, 46).Font(38),
    Place("cardHolder/card/cardImage/txtBetValue").Pos(-60, kCompactStripY).Size(60, 46).Font(38),
    Place("cardHolder/card/cardImage/prizeLabel").Pos(64, kCompactStripY).Size(160, 46).Font(38),
    Place("cardHolder/card/cardImage/txtPrizeValue")
        .Pos(215, kCompactStripY)
        .Size(126, 46)
        .Font(38),
    Place("buttonsHolder").At(kBottom, 0, 84.5f).Scale(1.05f),
    Place("buttonsHolder/button").Size(277, 119),
    Place("buttonsHolder/button/caption").Size(277, 119),
    Place("buttonsHolder/button#5").Pos(-894.3f, 0),
    Place("buttonsHolder/button#6").Pos(-596.2f, 0),
    Place("buttonsHolder/button#0").Pos(-298.1f, 0),
    Place("buttonsHolder/button#1").Pos(0, 0),
    Place("buttonsHolder/button#2").Pos(298.1f, 0),
    Place("buttonsHolder/button#3").Pos(596.2f, 0),
    Place("buttonsHolder/button#4").Pos(894.3f, 0),
    Place("buttonsHolder/button#5/caption").Size(277, 50).Font(32),
    Place("buttonsHolder/button#6/caption").Size(277, 50).Font(32),
    Place("buttonsHolder/button#6/txtAutoGame").Size(277, 50).Font(32),
    Place("miniPanel").At(kTop, 0, -330).Scale(1.3f).Hide(),
    Place("extraBlue").At(kTopLeft, 977.5f, -337).Scale(1.76f),
    Place("freeExtra").At(kTopLeft, 977.5f, -465).Scale(1.76f),
    Place("heart").At(kTopLeft, 636, -94),
    Place("soundButton").At(kTopRight, -854.5f, -84.5f).Size(182, 104).Scale(1.2f),
    Place("soundButton/caption").Size(182, 104).Font(28),
    Place("soundButton/lamp").Pos(0, 38).Size(18, 18),
    Place("menuButton").At(kTopRight, -613.5f, -84.5f).Size(182, 104).Scale(1.2f),
    Place("menuButton/caption").Size(182, 104),
    Place("helpButton").At(kTopRight, -372.5f, -84.5f).Size(182, 104).Scale(1.2f),
    Place("helpButton/caption").Size(182, 104),
    Place("prizesButton").At(kTopRight, -131.5f, -84.5f).Size(182, 104).Scale(1.2f).Show(),
    Place("prizesButton/caption").Size(182, 104),
    Place("paused").At(kTopLeft, 1070, -142).Scale(0.8f).Size(300, 150),
    Place("paused/caption").Size(280, 120),
    Place("scratchPrompt").At(kTopLeft, 1070, -142).Scale(0.8f).Size(300, 150),
    Place("scratchPrompt/caption").Size(280, 120).Font(44),
    Place("winBanner").At(kTopLeft, 600, -226),
    Place("winBanner/body/glow").Size(1000, 400),
    Place("winBanner/body/coins").Pos(0, 30).Size(1020, 340),
    Place("winBanner/body/plate").Size(900, 280),
    Place("winBanner/body/title").Pos(0, 86).Size(840, 62).Font(50),
    Place("winBanner/body/names").Pos(0, 18).Size(840, 66).Font(46),
    Place("winBanner/body/amount").Pos(0, -64).Size(840, 100).Font(72),
    Place("noCredit").At(kCentre, 0, -60).Scale(1.2f),
    // In the band between the rack and the cards.
    Place("saveNotice").At(kTop, 0, -510).Size(900, 72),
    Place("saveNotice/caption").Size(860, 62).Font(36),
    Place("jackpotWin").At(kCentre, 0, 0),
    Place("jackpotWin/backdrop").Pos(0, 0).Fill(400, 400),
    Place("adPanel").At(kCentre, 0, 0),
    Place("simulator").At(kCentre, 0, 0).Scale(0.85f),
});

// ---- play screen, portrait: the counters along the top, the display with the markers, the rack
// with the ways out beside it and the cards in two rows of two under it, and the buttons in two
// rows of four at the bottom, where a thumb reaches. Depths are measured down from the top edge.

constexpr float kPortraitCardStretch = 1.56f;
constexpr float kPortraitStripY = 158.5f;
constexpr float kPortraitCardScale = 0.869f;
constexpr float kPortraitCardHeight = 379.0f;  // in card units
constexpr float kPortraitCounterScale = 1.149f;
constexpr float kPortraitCountersDepth = 153.3f;
constexpr float kPortraitDisplayDepth = 394.0f;
constexpr float kPortraitRackDepth = 958.5f;  // the ball holder's origin
constexpr float kPortraitCardsDepth = 1236.9f;
// Between the two rows of cards, in holder units.
constexpr float kPortraitCardRow =
    (kPortraitCardHeight * kPortraitCardScale + 12.0f) * 0.5f / kPortraitCardScale;

constexpr auto kPlayPortrait = std::to_array<Place>({
    Place("background").At(kCentre, 0, 0).Fill(600, 600),
    Place("displayHolder").At(kTop, 0, -kPortraitCountersDepth).Scale(kPortraitCounterScale),
    Place("displayHolder/credit").Pos(-303, 55.5f),
    Place("displayHolder/bet").Pos(0, 55.5f),
    Place("displayHolder/prize").Pos(303, 55.5f),
    Place("displayHolder/jackpot").Pos(-303, -55.5f),
    Place("displayHolder/ballCount").Pos(0, -55.5f),
    Place("displayHolder/goodTotal").Pos(303, -55.5f),
    Place("displayHolder/*").Size(282, 60),
    Place("displayHolder/*/label").Pos(0, 48).Size(282, 40).Font(32),
    Place("bigDisplay").At(kTop, -285, -kPortraitDisplayDepth).Scale(0.827f),
    Place("bigDisplay/msgExtra").Pos(125, 0),
    Place("bigDisplay/msgExtra/label").Size(284, 200).Font(50),
    Place("bigDisplay/extra/priceWord").Pos(0, 30).Size(220, 56).Font(44),
    Place("bigDisplay/extra/extraValue").Pos(0, -26).Size(240, 64),
    Place("extraBlue").At(kTop, 237, -kPortraitDisplayDepth + 69.5f).Scale(1.9f),
    Place("freeExtra").At(kTop, 237, -kPortraitDisplayDepth - 68.5f).Scale(1.9f),
    Place("heart").At(kTop, 505, -kPortraitDisplayDepth),
    Place("ballRails").At(kTop, -152, -kPortraitRackDepth).Scale(0.692f),
    Place("ballHolder").At(kTop, -152, -kPortraitRackDepth).Scale(0.692f),
    Place("ballHolder/ball/spin/number").Font(52),
    Place("ballChute").At(kTop, -152, -kPortraitRackDepth).Scale(0.692f),
    Place("ballChute/tube").Hide(),
    Place("menuButton").At(kTop, 224, -619.5f).Size(145, 138).Scale(1.2f),
    Place("menuButton/caption").Size(145, 138),
    Place("helpButton").At(kTop, 423, -619.5f).Size(145, 138).Scale(1.2f),
    Place("helpButton/caption").Size(145, 138),
    Place("prizesButton").At(kTop, 224, -810.5f).Size(145, 138).Scale(1.2f).Show(),
    Place("prizesButton/caption").Size(145, 138),
    Place("cardHolder").At(kTop, 0, -kPortraitCardsDepth).Scale(kPortraitCardScale),
    Place("cardHolder/card#0").Pos(-303.8f, kPortraitCardRow),
    Place("cardHolder/card#1").Pos(303.8f, kPortraitCardRow),
    Place("cardHolder/card#2").Pos(-303.8f, -kPortraitCardRow),
    Place("cardHolder/card#3").Pos(303.8f, -kPortraitCardRow),
    Place("cardHolder/card").Size(580, kPortraitCardHeight),
    Place("cardHolder/card/closedBack").Size(580, kPortraitCardHeight),
    Place("cardHolder/card/cardImage").Size(580, kPortraitCardHeight),
    Place("cardHolder/card/cardImage/numbers").Pos(0, -8.5f).Scale(1, kPortraitCardStretch),
    Place("cardHolder/card/cardImage/lines").Pos(-1, -28.8f).Scale(1, kPortraitCardStretch),
    Place("cardHolder/card/cardImage/numbers/cell/number")
        .Pos(0, 10.8f)
        .Size(104, 66)
        .Scale(1, 1 / kPortraitCardStretch)
        .Font(56),
    Place("cardHolder/card/cardImage/numbers/cell/win")
        .Pos(0, -16.3f)
        .Size(147, 49)
        .Scale(0.68f, 1 / kPortraitCardStretch)
        .Font(42),
    Place("cardHolder/card/cardImage/betLabel")
        .Pos(-188, kPortraitStripY)
        .Size(200, 50)
        .Scale(0.9f, 1)
        .Font(42),
    Place("cardHolder/card/cardImage/txtBetValue").Pos(-60, kPortraitStripY).Size(60, 50).Font(42),
    Place("cardHolder/card/cardImage/prizeLabel")
        .Pos(50, kPortraitStripY)
        .Size(178, 50)
        .Scale(0.9f, 1)
        .Font(42),
    Place("cardHolder/card/cardImage/txtPrizeValue")
        .Pos(208, kPortraitStripY)
        .Size(140, 50)
        .Font(42),
    Place("buttonsHolder").At(kBottom, 0, 160).Scale(1.125f),
    Place("buttonsHolder/button").Size(213, 118),
    Place("buttonsHolder/button/caption").Size(213, 118),
    Place("buttonsHolder/button#0").Pos(-352, 70),
    Place("buttonsHolder/button#1").Pos(-117.3f, 70),
    Place("buttonsHolder/button#2").Pos(117.3f, 70),
    Place("buttonsHolder/button#3").Pos(352, 70),
    Place("buttonsHolder/button#5").Pos(-352, -70),
    Place("buttonsHolder/button#6").Pos(-117.3f, -70),
    Place("buttonsHolder/button#4").Pos(352, -70),
    Place("buttonsHolder/button#5/caption").Size(260, 50).Scale(0.82f, 1).Font(34),
    Place("buttonsHolder/button#6/caption").Size(260, 50).Scale(0.82f, 1).Font(34),
    Place("buttonsHolder/button#6/txtAutoGame").Size(213, 50).Font(34),
    Place("soundButton").At(kBottom, 132, 82).Size(171, 95).Scale(1.4f),
    Place("soundButton/caption").Size(171, 95),
    Place("soundButton/lamp").Pos(0, 34).Size(18, 18),
    Place("miniPanel").At(kTop, 0, -kPortraitCardsDepth).Scale(2.0f).Hide(),
    Place("paused").At(kTop, -185, -kPortraitDisplayDepth).Scale(0.83f).Size(300, 150),
    Place("paused/caption").Size(280, 120),
    Place("scratchPrompt").At(kTop, -185, -kPortraitDisplayDepth).Scale(0.83f).Size(300, 150),
    Place("scratchPrompt/caption").Size(280, 120).Font(44),
    Place("winBanner").At(kTop, 0, -kPortraitDisplayDepth),
    Place("winBanner/body/glow").Size(1000, 400),
    Place("winBanner/body/coins").Pos(0, 30).Size(1020, 340),
    Place("winBanner/body/plate").Size(900, 280),
    Place("winBanner/body/title").Pos(0, 86).Size(840, 62).Font(50),
    Place("winBanner/body/names").Pos(0, 18).Size(840, 66).Font(48),
    Place("winBanner/body/amount").Pos(0, -64).Size(840, 100).Font(72),
    Place("noCredit").At(kTop, 0, -kPortraitCardsDepth).Scale(1.3f),
    // In the gap between the cards and the buttons.
    Place("saveNotice").At(kTop, 0, -1593).Size(1000, 50),
    Place("saveNotice/caption").Size(960, 46).Font(36),
    Place("jackpotWin").At(kCentre, 0, 0).Scale(1.1f),
    Place("jackpotWin/backdrop").Pos(0, 0).Fill(400, 400),
    Place("adPanel").At(kCentre, 0, 0),
    Place("simulator").At(kCentre, 0, 0).Scale(0.85f),
});

constexpr auto kCompactGroups = std::to_array<PlaceGroup>({
    {"screens/playScreen", kPlayCompact},
});

constexpr auto kPortraitGroups = std::to_array<PlaceGroup>({
    {"screens/playScreen", kPlayPortrait},
});

constexpr FamilyTable kCompact{2215.0f, 1080.0f, kCompactGroups};
constexpr FamilyTable kPortrait{1080.0f, 1920.0f, kPortraitGroups};

}  // namespace

const FamilyTable& CompactTable() {
    return kCompact;
}

const FamilyTable& PortraitTable() {
    return kPortrait;
}

}  // namespace bingo
