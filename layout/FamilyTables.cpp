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

// Short names for the anchors these lists use most. The y axis points up, so a place counted from
// the top edge needs a negative y to come onto the canvas, and one counted from the bottom edge a
// positive y.
constexpr Anchor kTop = Anchor::Top;
// From the bottom edge up: the compact buttonsHolder at 84.5, with buttons 119 high scaled by
// 1.05, covers about 22 to 147 units above the edge, however high the canvas is.
constexpr Anchor kBottom = Anchor::Bottom;
// Both axes count from the middle, so a group of elements with this anchor moves as one block when
// the canvas grows, and the distances between them hold.
constexpr Anchor kCentre = Anchor::Centre;
constexpr Anchor kTopLeft = Anchor::TopLeft;
// The x must be negative here to lead inwards. The compact prizesButton at -131.5 is 182 * 1.2 =
// 218.4 wide, so its right side stops about 22 units short of the edge.
constexpr Anchor kTopRight = Anchor::TopRight;

// ---- play screen, compact: the rack, the display with the markers and the counters under the
// ways out along the top, the four cards in a row, the seven buttons along the bottom.

constexpr float kCompactCardStretch = 1.42f;  // taller cells: a number over its win badge
// Height of the line that the bet and prize labels and their values share, in card units from the
// card's centre. The card is 355 high, so its top edge is at 177.5, and a text box 46 high at
// 144.5 covers 121.5 to 167.5. The four boxes must also fit side by side: they run from -278 to
// -98, -90 to -30, -16 to 144 and 152 to 278.
constexpr float kCompactStripY = 144.5f;

// A card's cells are taller than the builders make them, so that a number stands over its win
// badge at a readable size; the texts inside them are scaled back to keep their letters' shape.
constexpr auto kCardCompact = std::to_array<Place>({
    Place("").Size(580, 355),
    Place("closedBack").Size(580, 355),
    Place("cardImage").Size(580, 355),
    Place("cardImage/numbers").Pos(0, -8.6f).Scale(1, kCompactCardStretch),
    Place("cardImage/lines").Pos(-1, -27.1f).Scale(1, kCompactCardStretch),
    Place("cardImage/betLabel").Pos(-188, kCompactStripY).Size(180, 46).Font(38),
    Place("cardImage/txtBetValue").Pos(-60, kCompactStripY).Size(60, 46).Font(38),
    Place("cardImage/prizeLabel").Pos(64, kCompactStripY).Size(160, 46).Font(38),
    Place("cardImage/numbers/cell/number")
        .Pos(0, 11.5f)
        .Size(104, 58)
        .Scale(1, 1 / kCompactCardStretch)
        .Font(50),
    Place("cardImage/numbers/cell/win")
        .Pos(0, -16.1f)
        .Size(132, 45)
        .Scale(0.76f, 1 / kCompactCardStretch)
        .Font(38),
    Place("cardImage/txtPrizeValue").Pos(215, kCompactStripY).Size(126, 46).Font(38),
});

// The seven buttons stand in the order 5, 6, 0, 1, 2, 3, 4, because their numbers follow the
// holder's children and not the screen. Their step of 298.1 less the width of 277 leaves 21.1, or
// 22 canvas units after the scale of 1.05. The lines for button/caption and button#5/caption both
// size the same caption, and the list counts on the narrower one, written later, having the last
// word. The rails, the holder and the chute share one position and one scale; change all three
// together, or the balls leave their rails.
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
// The strip of bet and prize texts for the higher portrait card. With the top edge at 379 / 2 =
// 189.5, a box 50 high at 158.5 covers 133.5 to 183.5, so a change of the card's height calls for
// a change here too.
constexpr float kPortraitStripY = 158.5f;
// Fits two cards across 1080 units: columns at 303.8 either way and cards 580 wide leave 27.6 card
// units, or 24 canvas units, between them, and as much at each side. It also sets the real text
// sizes: a number of font 56 comes out at 48.7, just over the smallest size of 48. The recall
// screen uses the same scale.
constexpr float kPortraitCardScale = 0.869f;
// The card's sizes and the distance between the rows both come from this. On the canvas a card is
// 379 * 0.869 = 329.4 high; with the gap of 12 that makes 341.4 from row to row, half of it 170.7,
// and divided by the scale again 196.4. The rows therefore stand at 196.4 and -196.4 in holder
// units, and the gap stays 12 canvas units if the height or the scale changes.
constexpr float kPortraitCardHeight = 379.0f;  // in card units
// Three counters 282 wide, 303 apart, come out 324 wide with 24 between them, and end about 510
// from the middle, inside the half width of 540. The labels' font of 32 grows to 36.8, so a
// smaller scale would soon take it under the smallest text size of 36.
constexpr float kPortraitCounterScale = 1.149f;
// Depth of the middle between the two rows of counters. The rows lie 55.5 holder units above and
// below it, which is 63.8 on the canvas, at depths of about 89.5 and 217. The upper labels reach
// 123.5 holder units up, or 142 on the canvas, so they end some 11 units under the top edge; a
// smaller depth uses up that margin.
constexpr float kPortraitCountersDepth = 153.3f;
// The line of the display and of what stands beside it or over it: the extras, the heart, the
// prompts and the win banner. The two extras are set off from it, extraBlue at a depth of 394 -
// 69.5 = 324.5 and freeExtra at 394 + 68.5 = 462.5. These places count from the top edge, so on a
// taller screen they stay with the counters while the rack moves down.
constexpr float kPortraitDisplayDepth = 394.0f;
// Used as kPortraitTop less the depth, which turns a depth on the 1920 canvas into a distance from
// its centre: 960 - 958.5 puts the holder 1.5 above the centre. On a canvas 2400 high the centre
// lies at 1200, so the same place has a depth of 1198.5, which is 240 lower.
constexpr float kPortraitRackDepth = 958.5f;  // the ball holder's origin
// Depth of the middle between the two rows of cards; the holder stands 276.9 under the canvas's
// centre. The rows reach 170.7 + 164.7 = 335.4 either way, so on the design canvas the cards cover
// depths of about 901.5 to 1572.3. The panels shown over the cards, miniPanel and noCredit, use it
// as well and move with them.
constexpr float kPortraitCardsDepth = 1236.9f;
// The rack, the ways out and the cards stand in the middle of a taller screen, which shares what
// it has more between the counters above them and the buttons below.
constexpr float kPortraitTop = 960.0f;
// Between the two rows of cards, in holder units.
constexpr float kPortraitCardRow =
    (kPortraitCardHeight * kPortraitCardScale + 12.0f) * 0.5f / kPortraitCardScale;

constexpr auto kCardPortrait = std::to_array<Place>({
    Place("").Size(580, kPortraitCardHeight),
    Place("closedBack").Size(580, kPortraitCardHeight),
    Place("cardImage").Size(580, kPortraitCardHeight),
    Place("cardImage/numbers").Pos(0, -8.5f).Scale(1, kPortraitCardStretch),
    Place("cardImage/lines").Pos(-1, -28.8f).Scale(1, kPortraitCardStretch),
    Place("cardImage/txtBetValue").Pos(-60, kPortraitStripY).Size(60, 50).Font(42),
    Place("cardImage/numbers/cell/number")
        .Pos(0, 10.8f)
        .Size(104, 66)
        .Scale(1, 1 / kPortraitCardStretch)
        .Font(56),
    Place("cardImage/numbers/cell/win")
        .Pos(0, -16.3f)
        .Size(147, 49)
        .Scale(0.68f, 1 / kPortraitCardStretch)
        .Font(42),
    Place("cardImage/betLabel").Pos(-188, kPortraitStripY).Size(200, 50).Scale(0.9f, 1).Font(42),
    Place("cardImage/prizeLabel").Pos(50, kPortraitStripY).Size(178, 50).Scale(0.9f, 1).Font(42),
    Place("cardImage/txtPrizeValue").Pos(208, kPortraitStripY).Size(140, 50).Font(42),
});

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
    Place("ballRails").At(kCentre, -152, kPortraitTop - kPortraitRackDepth).Scale(0.692f),
    Place("ballHolder").At(kCentre, -152, kPortraitTop - kPortraitRackDepth).Scale(0.692f),
    Place("ballHolder/ball/spin/number").Font(52),
    Place("ballChute").At(kCentre, -152, kPortraitTop - kPortraitRackDepth).Scale(0.692f),
    Place("ballChute/tube").Hide(),
    Place("menuButton").At(kCentre, 224, kPortraitTop - 619.5f).Size(145, 138).Scale(1.2f),
    Place("menuButton/caption").Size(145, 138),
    Place("helpButton").At(kCentre, 423, kPortraitTop - 619.5f).Size(145, 138).Scale(1.2f),
    Place("helpButton/caption").Size(145, 138),
    Place("prizesButton").At(kCentre, 224, kPortraitTop - 810.5f).Size(145, 138).Scale(1.2f).Show(),
    Place("prizesButton/caption").Size(145, 138),
    Place("cardHolder")
        .At(kCentre, 0, kPortraitTop - kPortraitCardsDepth)
        .Scale(kPortraitCardScale),
    Place("cardHolder/card#0").Pos(-303.8f, kPortraitCardRow),
    Place("cardHolder/card#1").Pos(303.8f, kPortraitCardRow),
    Place("cardHolder/card#2").Pos(-303.8f, -kPortraitCardRow),
    Place("cardHolder/card#3").Pos(303.8f, -kPortraitCardRow),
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
    Place("miniPanel").At(kCentre, 0, kPortraitTop - kPortraitCardsDepth).Scale(2.0f).Hide(),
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
    Place("noCredit").At(kCentre, 0, kPortraitTop - kPortraitCardsDepth).Scale(1.3f),
    // In the gap between the cards and the buttons, following the cards.
    Place("saveNotice").At(kCentre, 0, kPortraitTop - 1593).Size(1000, 50),
    Place("saveNotice/caption").Size(960, 46).Font(36),
    Place("jackpotWin").At(kCentre, 0, 0).Scale(1.1f),
    Place("jackpotWin/backdrop").Pos(0, 0).Fill(400, 400),
    Place("adPanel").At(kCentre, 0, 0),
    Place("simulator").At(kCentre, 0, 0).Scale(0.85f),
});

// ---- the shell's screens, compact: the canvas is wide enough for the wide layout's columns at
// a larger size, less high; the banner takes the bottom 90 units.

constexpr auto kLeft = TextAlign::Horizontal::Left;
// Horizontal only; Align() puts the text in the middle of its height unless told otherwise. The
// portrait lists use it for labels that stand on a line of their own above the control they name.
constexpr auto kMiddle = TextAlign::Horizontal::Center;
// For boxes sized for the longest text. A shorter text then starts at the top of its box, right
// under the line above, and does not float in the middle.
constexpr auto kTopEdge = TextAlign::Vertical::Top;

// The outer columns stand at 843 either side, with rows 156 apart (depths 254, 410, 566, 722). A
// button 110 high scaled by 1.2 is 132 high, which leaves 24 between rows. The lowest row, the
// languages, ends at 900 + 62 = 962, above the banner's 90 units, which begin at a depth of 990 on
// the design canvas. A row moved further down would come under the banner.
constexpr auto kMenuCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1400, 140).Font(110),
    Place("tagline").At(kTop, 0, -165).Size(1600, 50).Font(34),
    Place("balls").At(kTop, 0, -260).Scale(0.7f),
    Place("btPlay").At(kTop, 0, -410).Scale(0.8f),
    Place("btHelp").At(kTop, -240, -580),
    Place("btMoreCredit").At(kTop, 240, -580),
    Place("btMoreGames").At(kTop, -240, -730).Scale(1.35f),
    Place("btFacebook").At(kTop, 240, -730).Scale(1.35f),
    Place("btFigures").At(kTop, -843, -410).Scale(1.2f),
    Place("btRecall").At(kTop, -843, -566).Scale(1.2f),
    Place("btAutoStops").At(kTop, -843, -722).Scale(1.2f),
    Place("btSound").At(kTop, 843, -410).Scale(1.2f),
    Place("btCalm").At(kTop, -843, -254).Size(380, 110).Scale(1.2f),
    Place("btCalm/caption").Pos(22, 0).Size(320, 100).Font(30),
    Place("btCalm/lamp").Pos(-165, 2),
    Place("btCaptions").At(kTop, 843, -254).Size(380, 110).Scale(1.2f),
    Place("btCaptions/caption").Pos(22, 0).Size(320, 100).Font(30),
    Place("btCaptions/lamp").Pos(-165, 2),
    Place("btVolumeDown").At(kTop, 690, -566).Scale(1.38f),
    Place("btVolumeUp").At(kTop, 996, -566).Scale(1.38f),
    Place("volumeLabel").At(kTop, 843, -540).Size(200, 44).Font(34),
    Place("txtVolume").At(kTop, 843, -595).Font(40),
    Place("languageLabel").At(kTop, -560, -900).Size(400, 44).Font(34),
    Place("btEnglish").At(kTop, -230, -900).Size(280, 124),
    Place("btEnglish/caption").Size(258, 112).Font(34),
    Place("btPortuguese").At(kTop, 80, -900).Size(280, 124),
    Place("btPortuguese/caption").Size(258, 112).Font(34),
    Place("btSpanish").At(kTop, 390, -900).Size(280, 124),
    Place("btSpanish/caption").Size(258, 112).Font(34),
});

// The page turners along the top edge, either side of the title.
constexpr auto kPagesCompact = std::to_array<Place>({
    Place("btPrevious").At(kTopLeft, 100, -72).Scale(0.94f).Show(),
    Place("btNext").At(kTopRight, -100, -72).Scale(0.94f).Show(),
    Place("txtPage").At(kTop, 0, -130).Font(34).Show(),
});

// Headings 0 and 2 have the same position, and the prizes panel lies exactly over the rules panel,
// so the places hold only while one page is shown at a time; kPagesCompact gives the buttons that
// turn them. Within a page the boxes follow each other closely: body#0 covers 265 down to 55,
// heading#1 50 to 0, and body#1 0 to -160. A larger font or a longer text needs more height and
// pushes down what follows. The prizes stand six to a row, 340 apart, with names 330 wide.
constexpr auto kHelpCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -60).Font(60),
    Place("rules").At(kTop, 0, -500).Size(2100, 640),
    Place("rules/heading").Size(2000, 50).Font(40),
    Place("rules/body").Font(39).Flow(),
    Place("rules/heading#0").Pos(0, 275),
    Place("rules/body#0").Pos(0, 160).Size(2000, 210),
    Place("rules/heading#1").Pos(0, 25),
    Place("rules/body#1").Pos(0, -80).Size(2000, 160),
    Place("rules/heading#2").Pos(0, 275),
    Place("rules/body#2").Pos(0, 205).Size(2000, 110),
    Place("rules/heading#3").Pos(0, 120),
    Place("rules/body#3").Pos(0, 40).Size(2000, 110),
    Place("rules/heading#4").Pos(0, -45),
    Place("rules/body#4").Pos(0, -145).Size(2000, 150),
    Place("prizes").At(kTop, 0, -500).Size(2100, 640),
    Place("prizes/title").Pos(-520, 275).Size(1000, 50).Font(40),
    Place("prizes/betLabel").Pos(330, 275).Size(600, 48).Font(34),
    Place("prizes/txtBet").Pos(720, 275).Size(160, 52).Font(40),
    Place("prizes/prize/pattern").Scale(1.3f),
    Place("prizes/prize/name").Pos(0, -75).Size(330, 84).Font(34).Flow(),
    Place("prizes/prize/value").Pos(0, -142).Size(330, 52).Font(40),
    Place("prizes/prize#0").Pos(-850, 140),
    Place("prizes/prize#1").Pos(-510, 140),
    Place("prizes/prize#2").Pos(-170, 140),
    Place("prizes/prize#3").Pos(170, 140),
    Place("prizes/prize#4").Pos(510, 140),
    Place("prizes/prize#5").Pos(850, 140),
    Place("prizes/prize#6").Pos(-850, -140),
    Place("prizes/prize#7").Pos(-510, -140),
    Place("prizes/prize#8").Pos(-170, -140),
    Place("prizes/prize#9").Pos(170, -140),
    Place("prizes/prize#10").Pos(510, -140),
    Place("prizes/prize#11").Pos(850, -140),
    Place("prizes/note").Pos(-250, -420).Size(1200, 48).Font(34),
    Place("extraLabel").At(kTop, -720, -920).Size(640, 90).Font(34),
    Place("btExtraDown").At(kTop, -320, -920).Scale(1.24f),
    Place("extraBox").At(kTop, -175, -920),
    Place("btExtraUp").At(kTop, -30, -920).Scale(1.24f),
    Place("extraUnit").At(kTop, 130, -920).Font(34),
    Place("btAutoStops").At(kTop, 480, -920).Scale(1.1f),
    Place("btAutoStops/caption").Font(31),
    Place("btContinue").At(kTopRight, -200, -920).Scale(1.1f),
});

// The two offers stand side by side, 560 either way, and the five packages in one row, 358 apart.
// Places for btBuy#0 to btBuy#4 are given one by one, while btBuy/caption has no number and so
// sets the font of all five captions.
constexpr auto kCreditCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -60).Font(60),
    Place("credLabel").At(kTop, -330, -150),
    Place("credBox").At(kTop, 200, -150).Scale(0.9f),
    Place("freeOffer").At(kTop, -560, -370).Scale(0.95f),
    Place("freeOffer/heading").Font(36),
    Place("videoOffer").At(kTop, 560, -370).Scale(0.95f),
    Place("videoOffer/heading").Font(36),
    Place("packages").At(kTop, 0, -570).Font(36),
    Place("notSold").At(kTop, 0, -622).Size(1400, 44).Font(34),
    Place("btBuy#0").At(kTop, -716, -730),
    Place("btBuy#1").At(kTop, -358, -730),
    Place("btBuy#2").At(kTop, 0, -730),
    Place("btBuy#3").At(kTop, 358, -730),
    Place("btBuy#4").At(kTop, 716, -730),
    Place("btBuy/caption").Font(34),
    Place("btBack").At(kTop, 0, -900).Scale(1.3f),
});

// Fill(600, 600) makes a backdrop reach 300 units past each edge, 2815 x 1680 on the design
// canvas, while Fill() with no margins makes the guard just as large as the visible canvas. The
// table's scale takes part in the text size: font 32 at 1.07 gives 34.2, just over the smallest
// size of 34. The two buttons keep to the right edge: 244 less half of 440 leaves 24.
constexpr auto kFiguresCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -60).Font(60),
    Place("table").At(kTop, -180, -520).Scale(1.07f),
    Place("table/row").Font(32),
    // The controller writes the values' font, smaller for the longest figures: scaled up here.
    Place("table/sessionValue").Size(400, 46).Scale(1.1f),
    Place("table/allTimeValue").Size(400, 46).Scale(1.1f),
    Place("btReset").At(kTopRight, -244, -420).Size(440, 124),
    Place("btReset/caption").Font(34),
    Place("btBack").At(kTopRight, -244, -600).Size(440, 124),
    Place("confirm/backdrop").Fill(600, 600),
    Place("confirm/guard").Fill(),
    Place("confirm/box").At(kCentre, 0, 40).Size(1000, 440),
    Place("confirm/box/btYes").Size(340, 124),
    Place("confirm/box/btNo").Size(340, 124),
});

// The cards get the play screen's scale of 0.898 because both screens share kCardCompact, whose
// fonts are chosen for that scale. The hand's texts and the cards have the same centre at a depth
// of 470, so they are pages that take turns. The cards' own positions are not listed and stay in
// the builders' row.
constexpr auto kRecallCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -60).Font(60),
    Place("hand").At(kTop, 0, -470).Size(2100, 560),
    Place("hand/txtTitle").Pos(-500, 230).Size(1000, 50).Font(40),
    Place("hand/txtTime").Pos(500, 230).Size(1000, 50).Font(36),
    Place("hand/txtBalls").Pos(-480, 40).Size(1040, 260).Font(36).WrapLines(),
    Place("hand/txtExtras").Pos(560, 40).Size(900, 260).Font(36).WrapLines(),
    Place("hand/txtSummary").Pos(0, -140).Size(2000, 48).Font(36),
    Place("hand/txtEmpty").Size(2000, 70),
    Place("hand/txtPaid").Pos(0, -210).Size(2000, 90).Font(34).Flow(),
    Place("cards/cardHolder").At(kTop, 0, -470).Scale(0.898f),
    Place("btOlder").At(kTop, -500, -920).Scale(1.3f),
    Place("btNewer").At(kTop, 500, -920).Scale(1.3f),
    Place("btBack").At(kTop, 0, -920).Scale(1.3f),
});

// Row k lies at a depth of 180 + 146 * k, so row 3 is at 618. A rule's text, its two buttons and
// its value are separate elements, children of the screen and not of the rules panel, so moving a
// row means changing four lines, and moving the panel alone leaves the rows behind. The lines
// without a number set a size or scale for all five rows.
constexpr auto kAutoStopsCompact = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -60).Font(60),
    Place("rules").At(kTop, 0, -460).Size(2100, 700),
    Place("rule").Size(1000, 60),
    Place("rule#0").At(kTop, -400, -180),
    Place("rule#1").At(kTop, -400, -326),
    Place("rule#2").At(kTop, -400, -472),
    Place("rule#3").At(kTop, -400, -618),
    Place("rule#4").At(kTop, -400, -764),
    Place("btDown").Scale(1.36f),
    Place("btUp").Scale(1.36f),
    Place("btDown#0").At(kTop, 300, -180),
    Place("btDown#1").At(kTop, 300, -326),
    Place("btDown#2").At(kTop, 300, -472),
    Place("btDown#3").At(kTop, 300, -618),
    Place("btDown#4").At(kTop, 300, -764),
    Place("valueBox#0").At(kTop, 515, -180),
    Place("valueBox#1").At(kTop, 515, -326),
    Place("valueBox#2").At(kTop, 515, -472),
    Place("valueBox#3").At(kTop, 515, -618),
    Place("valueBox#4").At(kTop, 515, -764),
    Place("btUp#0").At(kTop, 730, -180),
    Place("btUp#1").At(kTop, 730, -326),
    Place("btUp#2").At(kTop, 730, -472),
    Place("btUp#3").At(kTop, 730, -618),
    Place("btUp#4").At(kTop, 730, -764),
    Place("btBack").At(kTop, 0, -920).Scale(1.3f),
});

// The stand-in network's adverts: texts and a close button a phone player can read and press.
constexpr auto kAdvertsCompact = std::to_array<Place>({
    Place("banner/label").Font(34),
    Place("banner/product").Font(34),
    Place("interstitial/close").Size(130, 130),
    Place("rewarded/close").Size(130, 130),
});

// ---- the shell's screens, portrait: the wide layout's columns one under the other.

constexpr auto kMenuPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kCentre, 0, 860).Size(1040, 160).Font(124),
    Place("tagline").At(kCentre, 0, 730).Size(1000, 100).Font(36).Flow(),
    Place("balls").At(kCentre, 0, 590).Scale(0.75f),
    Place("btPlay").At(kCentre, 0, 415),
    Place("btHelp").At(kCentre, -262, 220).Scale(1.1f),
    Place("btMoreCredit").At(kCentre, 262, 220).Scale(1.1f),
    Place("btMoreGames").At(kCentre, -262, 53).Scale(1.45f),
    Place("btFacebook").At(kCentre, 262, 53).Scale(1.45f),
    Place("btFigures").At(kCentre, -262, -111).Scale(1.25f),
    Place("btRecall").At(kCentre, 262, -111).Scale(1.25f),
    Place("btAutoStops").At(kCentre, -262, -277).Scale(1.25f),
    Place("btSound").At(kCentre, 262, -277).Scale(1.25f),
    Place("btCalm").At(kCentre, -262, -815).Size(380, 110).Scale(1.25f),
    Place("btCalm/caption").Pos(22, 0).Size(320, 100).Font(30),
    Place("btCalm/lamp").Pos(-165, 2),
    Place("btCaptions").At(kCentre, 262, -815).Size(380, 110).Scale(1.25f),
    Place("btCaptions/caption").Pos(22, 0).Size(320, 100).Font(30),
    Place("btCaptions/lamp").Pos(-165, 2),
    Place("volumeLabel").At(kCentre, 0, -412).Size(300, 44).Font(36),
    Place("txtVolume").At(kCentre, 0, -467).Size(200, 56).Font(44),
    Place("btVolumeDown").At(kCentre, -250, -442).Scale(1.5f),
    Place("btVolumeUp").At(kCentre, 250, -442).Scale(1.5f),
    Place("languageLabel").At(kCentre, 0, -551).Size(400, 44).Font(36),
    Place("btEnglish").At(kCentre, -354, -640).Size(330, 134),
    Place("btEnglish/caption").Size(300, 120).Font(36),
    Place("btPortuguese").At(kCentre, 0, -640).Size(330, 134),
    Place("btPortuguese/caption").Size(300, 120).Font(36),
    Place("btSpanish").At(kCentre, 354, -640).Size(330, 134),
    Place("btSpanish/caption").Size(300, 120).Font(36),
});

// Shared by the help and the recall screens, so a change here shows on both, and neither screen's
// own list may place these three elements again. Show() is needed in both phone layouts since
// their pages are turned here; the page number stands under the title, at a depth of 165.
constexpr auto kPagesPortrait = std::to_array<Place>({
    Place("btPrevious").At(kTopLeft, 100, -90).Show(),
    Place("btNext").At(kTopRight, -100, -90).Show(),
    Place("txtPage").At(kTop, 0, -165).Font(36).Show(),
});

// One column of 960 units. As in the compact list, heading#0 and heading#2 start two pages in the
// same room, and the prizes take the place of the rules. The extra controls stand over the panel's
// lower half: a depth of 1110 is -210 in the panel's units, under body#4, whose box ends at -135.
// If that text grows, they must move down. The prizes stand three to a row, 340 apart across and
// 290 down. btContinue counts from the bottom edge and so parts from the panel on a taller screen.
constexpr auto kHelpPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1040, 80).Font(64),
    Place("rules").At(kTop, 0, -900).Size(1040, 1400),
    Place("rules/heading").Size(960, 56).Font(44),
    Place("rules/body").Font(42).Flow(),
    Place("rules/heading#0").Pos(0, 640),
    Place("rules/body#0").Pos(0, 400).Size(960, 420),
    Place("rules/heading#1").Pos(0, 150),
    Place("rules/body#1").Pos(0, -60).Size(960, 360),
    Place("rules/heading#2").Pos(0, 640),
    Place("rules/body#2").Pos(0, 530).Size(960, 160),
    Place("rules/heading#3").Pos(0, 415),
    Place("rules/body#3").Pos(0, 285).Size(960, 200),
    Place("rules/heading#4").Pos(0, 155),
    Place("rules/body#4").Pos(0, -5).Size(960, 260),
    Place("prizes").At(kTop, 0, -900).Size(1040, 1400),
    Place("prizes/title").Pos(0, 640).Size(960, 56).Font(44),
    Place("prizes/betLabel").Pos(-100, 575).Size(500, 50).Font(36),
    Place("prizes/txtBet").Pos(230, 575).Size(140, 56).Font(44),
    Place("prizes/prize/pattern").Scale(1.2f),
    Place("prizes/prize/name").Pos(0, -70).Size(330, 88).Font(36).Flow(),
    Place("prizes/prize/value").Pos(0, -145).Size(330, 56).Font(44),
    Place("prizes/prize#0").Pos(-340, 480),
    Place("prizes/prize#1").Pos(0, 480),
    Place("prizes/prize#2").Pos(340, 480),
    Place("prizes/prize#3").Pos(-340, 190),
    Place("prizes/prize#4").Pos(0, 190),
    Place("prizes/prize#5").Pos(340, 190),
    Place("prizes/prize#6").Pos(-340, -100),
    Place("prizes/prize#7").Pos(0, -100),
    Place("prizes/prize#8").Pos(340, -100),
    Place("prizes/prize#9").Pos(-340, -390),
    Place("prizes/prize#10").Pos(0, -390),
    Place("prizes/prize#11").Pos(340, -390),
    Place("prizes/note").Pos(0, -630).Size(960, 90).Font(36).Flow(),
    Place("extraLabel").At(kTop, 0, -1110).Size(1000, 90).Font(36).Align(kMiddle),
    Place("btExtraDown").At(kTop, -250, -1240).Scale(1.34f),
    Place("extraBox").At(kTop, -75, -1240),
    Place("btExtraUp").At(kTop, 100, -1240).Scale(1.34f),
    Place("extraUnit").At(kTop, 300, -1240).Font(36),
    Place("btAutoStops").At(kTop, 0, -1400).Scale(1.2f),
    Place("btAutoStops/caption").Font(30),
    Place("btContinue").At(kBottom, 0, 230).Scale(1.2f),
});

// What the compact layout sets side by side stands one under the other, so the credit label is
// centred over its box. The packages go two to a row: 500 wide at 262 either way leaves 24 between
// them, and the fifth has the last row to itself. Rows are 160 apart for buttons 134 high.
constexpr auto kCreditPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1040, 80).Font(64),
    Place("credLabel").At(kTop, 0, -180).Size(900, 56).Align(kMiddle),
    Place("credBox").At(kTop, 0, -275),
    Place("freeOffer").At(kTop, 0, -530),
    Place("freeOffer/heading").Font(38),
    Place("videoOffer").At(kTop, 0, -880),
    Place("videoOffer/heading").Font(38),
    Place("packages").At(kTop, 0, -1080).Size(1000, 50).Font(38),
    Place("notSold").At(kTop, 0, -1132).Size(1000, 44).Font(36),
    Place("btBuy").Size(500, 134),
    Place("btBuy/caption").Size(470, 120).Font(36),
    Place("btBuy#0").At(kTop, -262, -1240),
    Place("btBuy#1").At(kTop, 262, -1240),
    Place("btBuy#2").At(kTop, -262, -1400),
    Place("btBuy#3").At(kTop, 262, -1400),
    Place("btBuy#4").At(kTop, 0, -1560),
    Place("btBack").At(kTop, 0, -1730).Scale(1.4f),
});

// Row k has its name at 390 - 125 * k and its values 52 lower: row 3 has 15 and -37. The values
// must keep the x of their headings, -265 and 235. Their boxes of 400 come out 500 wide after the
// scale of 1.25, so the two columns meet at -15 with nothing to spare; a larger scale would make
// them overlap.
constexpr auto kFiguresPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1040, 80).Font(64),
    Place("table").At(kTop, 0, -760).Size(1040, 1060),
    Place("table/session").Pos(-265, 470).Size(500, 50).Font(36),
    Place("table/allTime").Pos(235, 470).Size(500, 50).Font(36),
    // Each figure's name on a line of its own, its two values under it. The controller writes
    // the values' font, smaller for the longest figures: scaled up here.
    Place("table/row").Size(960, 50).Font(36),
    Place("table/sessionValue").Size(400, 45).Scale(1.25f),
    Place("table/allTimeValue").Size(400, 45).Scale(1.25f),
    Place("table/row#0").Pos(0, 390),
    Place("table/sessionValue#0").Pos(-265, 338),
    Place("table/allTimeValue#0").Pos(235, 338),
    Place("table/row#1").Pos(0, 265),
    Place("table/sessionValue#1").Pos(-265, 213),
    Place("table/allTimeValue#1").Pos(235, 213),
    Place("table/row#2").Pos(0, 140),
    Place("table/sessionValue#2").Pos(-265, 88),
    Place("table/allTimeValue#2").Pos(235, 88),
    Place("table/row#3").Pos(0, 15),
    Place("table/sessionValue#3").Pos(-265, -37),
    Place("table/allTimeValue#3").Pos(235, -37),
    Place("table/row#4").Pos(0, -110),
    Place("table/sessionValue#4").Pos(-265, -162),
    Place("table/allTimeValue#4").Pos(235, -162),
    Place("table/row#5").Pos(0, -235),
    Place("table/sessionValue#5").Pos(-265, -287),
    Place("table/allTimeValue#5").Pos(235, -287),
    Place("table/row#6").Pos(0, -360),
    Place("table/sessionValue#6").Pos(-265, -412),
    Place("table/allTimeValue#6").Pos(235, -412),
    Place("btReset").At(kTop, -262, -1400).Size(440, 117).Scale(1.15f),
    Place("btBack").At(kTop, 262, -1400).Size(320, 117).Scale(1.15f),
    Place("confirm/backdrop").Fill(600, 600),
    Place("confirm/guard").Fill(),
    Place("confirm/box").At(kCentre, 0, 40).Size(1000, 460),
    Place("confirm/box/question").Pos(0, 80),
    Place("confirm/box/btYes").Pos(-230, -130).Size(400, 134),
    Place("confirm/box/btNo").Pos(230, -130).Size(400, 134),
});

// The texts form one column, each box starting at or below the end of the one above: the balls
// cover 340 to 40, the extras 30 to -180, the summary -180 to -270 and the paid text -280 to -450,
// inside a panel that ends at -480. The cards take their scale and row distance from the play
// screen's constants, so a change there moves them here too. Three buttons 285 wide at 1.15 come
// out 327.8 wide, 356 apart, and just fit the width of 1080.
constexpr auto kRecallPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1040, 80).Font(64),
    Place("hand").At(kTop, 0, -760).Size(1040, 960),
    Place("hand/txtTitle").Pos(0, 430).Size(960, 50).Font(40).Align(kLeft),
    Place("hand/txtTime").Pos(0, 375).Size(960, 44).Font(36).Align(kLeft),
    Place("hand/txtBalls").Pos(0, 190).Size(960, 300).Font(36).WrapLines().Align(kLeft, kTopEdge),
    Place("hand/txtExtras").Pos(0, -75).Size(960, 210).Font(36).WrapLines().Align(kLeft, kTopEdge),
    Place("hand/txtSummary").Pos(0, -225).Size(960, 90).Font(36).Flow().Align(kLeft, kTopEdge),
    Place("hand/txtEmpty").Size(960, 70),
    Place("hand/txtPaid").Pos(0, -365).Size(960, 170).Font(36).Flow().Align(kLeft, kTopEdge),
    Place("cards/cardHolder").At(kTop, 0, -800).Scale(kPortraitCardScale),
    Place("cards/cardHolder/card#0").Pos(-303.8f, kPortraitCardRow),
    Place("cards/cardHolder/card#1").Pos(303.8f, kPortraitCardRow),
    Place("cards/cardHolder/card#2").Pos(-303.8f, -kPortraitCardRow),
    Place("cards/cardHolder/card#3").Pos(303.8f, -kPortraitCardRow),
    Place("btOlder").At(kTop, -356, -1610).Size(285, 117).Scale(1.15f),
    Place("btOlder/caption").Size(262, 105),
    Place("btNewer").At(kTop, 356, -1610).Size(285, 117).Scale(1.15f),
    Place("btNewer/caption").Size(262, 105),
    Place("btBack").At(kTop, 0, -1610).Size(285, 117).Scale(1.15f),
    Place("btBack/caption").Size(262, 105),
});

// Each rule takes two lines: the text at a depth of 250 + 260 * k and its controls 110 lower, so
// rule 2 is at 770 with its buttons and value at 880. The text, both buttons and the value box
// have to move together, as they are placed separately from the panel.
constexpr auto kAutoStopsPortrait = std::to_array<Place>({
    Place("backdrop").Fill(600, 600),
    Place("title").At(kTop, 0, -80).Size(1040, 80).Font(56),
    Place("rules").At(kTop, 0, -830).Size(1040, 1300),
    Place("rule").Size(1000, 50).Font(36),
    Place("rule#0").At(kTop, 0, -250),
    Place("rule#1").At(kTop, 0, -510),
    Place("rule#2").At(kTop, 0, -770),
    Place("rule#3").At(kTop, 0, -1030),
    Place("rule#4").At(kTop, 0, -1290),
    Place("btDown").Scale(1.47f),
    Place("btUp").Scale(1.47f),
    Place("btDown#0").At(kTop, -250, -360),
    Place("btDown#1").At(kTop, -250, -620),
    Place("btDown#2").At(kTop, -250, -880),
    Place("btDown#3").At(kTop, -250, -1140),
    Place("btDown#4").At(kTop, -250, -1400),
    Place("valueBox#0").At(kTop, 0, -360),
    Place("valueBox#1").At(kTop, 0, -620),
    Place("valueBox#2").At(kTop, 0, -880),
    Place("valueBox#3").At(kTop, 0, -1140),
    Place("valueBox#4").At(kTop, 0, -1400),
    Place("btUp#0").At(kTop, 250, -360),
    Place("btUp#1").At(kTop, 250, -620),
    Place("btUp#2").At(kTop, 250, -880),
    Place("btUp#3").At(kTop, 250, -1140),
    Place("btUp#4").At(kTop, 250, -1400),
    Place("btBack").At(kTop, 0, -1600).Scale(1.4f),
});

// The panels shrink to 0.85 and the products to 1000 wide to fit the narrow canvas. The close
// buttons are named beside the panel and not under it, so its scale does not reach them and they
// keep their full 140 units.
constexpr auto kAdvertsPortrait = std::to_array<Place>({
    Place("banner/label").Font(36),
    Place("banner/product").Font(36),
    Place("interstitial/panel").Scale(0.85f),
    Place("interstitial/product").Size(1000, 300),
    Place("interstitial/label").Pos(0, 215),
    Place("interstitial/close").Size(140, 140),
    Place("rewarded/panel").Scale(0.85f),
    Place("rewarded/product").Size(1000, 300),
    Place("rewarded/label").Pos(0, 215),
    Place("rewarded/progress").Pos(0, -170),
    Place("rewarded/close").Size(140, 140),
});

// Ties each list to an element of the stage; a list that is not entered here takes no part in the
// layout. A screen may have two entries, as help and recall do for the page turners, provided that
// the lists name different elements. The path ending in card stands for all cards of the holder,
// so one list shapes them all, on the play screen and on the recall screen. The entries hold
// spans, not copies, so the lists must be objects that live as long as the program, as these do.
constexpr auto kCompactGroups = std::to_array<PlaceGroup>({
    {"screens/playScreen", kPlayCompact},
    {"screens/playScreen/cardHolder/card", kCardCompact},
    {"screens/screenMenu", kMenuCompact},
    {"screens/screenHelp", kHelpCompact},
    {"screens/screenHelp", kPagesCompact},
    {"screens/screenMoreCredit", kCreditCompact},
    {"screens/screenFigures", kFiguresCompact},
    {"screens/screenRecall", kRecallCompact},
    {"screens/screenRecall", kPagesCompact},
    {"screens/screenRecall/cards/cardHolder/card", kCardCompact},
    {"screens/screenAutoStops", kAutoStopsCompact},
    {"adverts", kAdvertsCompact},
});

// Names the same elements as the compact groups, with the portrait lists. An element may be placed
// in one family only, as the single cards are here; in the other family it keeps the builders'
// value. A new screen needs an entry in both tables to be laid out for both.
constexpr auto kPortraitGroups = std::to_array<PlaceGroup>({
    {"screens/playScreen", kPlayPortrait},
    {"screens/playScreen/cardHolder/card", kCardPortrait},
    {"screens/screenMenu", kMenuPortrait},
    {"screens/screenHelp", kHelpPortrait},
    {"screens/screenHelp", kPagesPortrait},
    {"screens/screenMoreCredit", kCreditPortrait},
    {"screens/screenFigures", kFiguresPortrait},
    {"screens/screenRecall", kRecallPortrait},
    {"screens/screenRecall", kPagesPortrait},
    {"screens/screenRecall/cards/cardHolder/card", kCardPortrait},
    {"screens/screenAutoStops", kAutoStopsPortrait},
    {"adverts", kAdvertsPortrait},
});

// Width, height, groups, in the order of the struct's fields. The lists above are worked out for
// these numbers, so a new canvas size would mean new places and not only a new scale.
constexpr FamilyTable kCompact{2215.0f, 1080.0f, kCompactGroups};
// Half of the height, 960, is written out again as kPortraitTop; the two must change together, or
// what is placed from the centre no longer matches the depths measured from the top.
constexpr FamilyTable kPortrait{1080.0f, 1920.0f, kPortraitGroups};

}  // namespace

// Hands out a reference to a constant made at compile time: nothing is built or copied on a call,
// the reference stays valid for the whole run, and the caller has nothing to free.
const FamilyTable& CompactTable() {
    return kCompact;
}

// Works like CompactTable(), so the two results can be told apart by address or by their canvas
// sizes, and either may be kept for as long as it is needed.
const FamilyTable& PortraitTable() {
    return kPortrait;
}

}  // namespace bingo
