#include "layout/CardLayout.h"

#include <string>

#include "assets/AssetNames.h"
#include "layout/ElementParts.h"

namespace bingo {
namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLabel{1.0f, 0.93f, 0.55f, 1.0f};
// Bright gold on the badge's near-black: far above 4.5:1.
constexpr Color kWinAmount = Color::FromRgb(0xFFE14A);
constexpr Color kClosedBack{0.22f, 0.18f, 0.32f, 0.5f};

// The cell grid's centre: the middle of columns -219..217 and rows 54..-80.
constexpr float kGridX = -1.0f;
constexpr float kGridY = -13.0f;
// The strip along the top of card_bg that carries the bet and win texts.
constexpr float kStripY = 120.0f;
constexpr float kStripHeight = 44.0f;

// The number sits a little high so that the badge with a win amount fits under it in the
// extra phase; the badge is 32 units high, 16 pixels at 1280 x 720.
constexpr float kNumberFont = 34.0f;
constexpr float kNumberY = 13.0f;
constexpr float kWinFont = 27.0f;
constexpr float kWinY = -15.0f;
constexpr float kWinWidth = 100.0f;
constexpr float kWinHeight = 32.0f;

// The strip's labels and values: each label ends where its value begins.
constexpr float kLabelWidth = 140.0f;
constexpr float kBetLabelX = -202.0f;
constexpr float kBetValueX = -79.0f;
constexpr float kBetValueWidth = 90.0f;
constexpr float kPrizeLabelX = 70.0f;
constexpr float kPrizeValueX = 213.0f;
constexpr float kPrizeValueWidth = 130.0f;

Element& AddImage(Element& parent, const char* name, Sprite sprite, Color color, float width,
                  float height) {
    Element& e = parent.AddChild(name);
    e.image = Image{sprite, color};
    e.SetSize(width, height);
    return e;
}

Element& AddText(Element& parent, const char* name, std::string value, float fontSize, Color color,
                 TextAlign::Horizontal horizontal, float x, float y, float width, float height) {
    Element& e = parent.AddChild(name);
    e.text = Text{std::move(value), fontSize, color, TextAlign{horizontal}};
    e.SetPosition(x, y);
    e.SetSize(width, height);
    return e;
}

// Dark edges keep light text readable on every bet colour and on both cell frames.
void AddOutline(Element& e, float distance) {
    e.outline = Effect{Color{0.0f, 0.0f, 0.0f, 0.9f}, Vec2{distance, -distance}};
}

Element& BuildTemplateCell(Element& numbers, SpriteCatalog& sprites) {
    const float w = static_cast<float>(assets::kCellWidth);
    const float h = static_cast<float>(assets::kCellHeight);
    Element& cell = AddImage(numbers, "cell", sprites.Load("g01"), kWhite, w, h);
    AddText(cell, "number", "0", kNumberFont, kBlack, TextAlign::Horizontal::Center, 0.0f, kNumberY,
            w, h);
    Element& good = AddImage(cell, "good", sprites.Load("good1"), kWhite, w, h);
    good.Hide();
    // A bold amount on its badge; the card shows the badge only while it has an amount.
    Element& win = AddText(cell, "win", "", kWinFont, kWinAmount, TextAlign::Horizontal::Center,
                           0.0f, kWinY, kWinWidth, kWinHeight);
    win.image = Image{sprites.Load("win_badge"), kWhite};
    win.text->bold = true;
    win.Hide();
    return cell;
}

}  // namespace

BingoCard& BuildCardView(Element& parent, SpriteCatalog& sprites) {
    const Sprite cardBg = sprites.Load("card_bg");
    Element& root = parent.AddChild("card");
    root.SetSize(kCardWidth, kCardHeight);
    AddImage(root, "closedBack", cardBg, kClosedBack, kCardWidth, kCardHeight);
    Element& cardImage = AddImage(root, "cardImage", cardBg, kWhite, kCardWidth, kCardHeight);

    Element& numbers = cardImage.AddChild("numbers");
    numbers.SetSize(static_cast<float>(assets::kOverlayWidth),
                    static_cast<float>(assets::kOverlayHeight));
    BuildTemplateCell(numbers, sprites);

    // Drawn over the cells: the overlays are translucent and frame whole patterns.
    Element& lines = cardImage.AddChild("lines");
    lines.SetPosition(kGridX, kGridY);
    lines.SetSize(static_cast<float>(assets::kOverlayWidth),
                  static_cast<float>(assets::kOverlayHeight));
    Element& overlay = AddImage(lines, "line", Sprite{}, kWhite, lines.size.x, lines.size.y);
    overlay.Hide();

    const auto right = TextAlign::Horizontal::Right;
    const auto left = TextAlign::Horizontal::Left;
    Element& betLabel =
        AddStaticText(cardImage, "betLabel", "BET|APOSTA|APUESTA", 26.0f, kLabel, kBetLabelX,
                      kStripY, kLabelWidth, kStripHeight, TextAlign{right});
    Element& betValue = AddText(cardImage, "txtBetValue", "", 32.0f, kWhite, left, kBetValueX,
                                kStripY, kBetValueWidth, kStripHeight);
    Element& prizeLabel =
        AddStaticText(cardImage, "prizeLabel", "WIN|PRÊMIO|PREMIO", 26.0f, kLabel, kPrizeLabelX,
                      kStripY, kLabelWidth, kStripHeight, TextAlign{right});
    Element& prizeValue = AddText(cardImage, "txtPrizeValue", "", 32.0f, kWhite, left, kPrizeValueX,
                                  kStripY, kPrizeValueWidth, kStripHeight);
    for (Element* text : {&betLabel, &betValue, &prizeLabel, &prizeValue}) {
        AddOutline(*text, 2.0f);
    }

    BingoCard& card = root.AddObject<BingoCard>();
    card.cardImage = &cardImage;
    card.numberHolder = &numbers;
    card.linesHolder = &lines;
    card.txtBetValue = &betValue;
    card.txtPrizeValue = &prizeValue;
    return card;
}

Element& BuildCardHolder(Element& parent, SpriteCatalog& sprites) {
    Element& holder = parent.AddChild("cardHolder");
    holder.SetPosition(kCardHolderX, kCardHolderY);
    holder.SetScale(kCardHolderScale, kCardHolderScale);
    holder.SetSize(3.0f * kCardPitch + kCardWidth, kCardHeight);
    const Element& first = BuildCardView(holder, sprites).GetElement();
    for (int32_t i = 1; i < 4; ++i) {
        first.CloneInto(holder);
    }
    for (int32_t i = 0; i < 4; ++i) {
        holder.Child(i)->SetPosition((static_cast<float>(i) - 1.5f) * kCardPitch, 0.0f);
    }
    return holder;
}

}  // namespace bingo
