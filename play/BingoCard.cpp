/*
 * Draws one card: a grid of cells cloned from a template, a stack of line overlays, and the bet
 * and prize texts. Init must come first, as it fills the cell pointers the rest works on.
 * ResetCard then lays out fresh numbers, SetMask paints marks, lines and wins over them, and Tick
 * blinks the cells of goodMask. The blink has two styles chosen by goodRed: 0 swaps the sprite of
 * the cellGood overlays, 1 recolours the cell and its number.
 */
#include "play/BingoCard.h"

#include <charconv>
#include <string>
#include <string_view>

#include "play/Dimming.h"

namespace bingo {
namespace {

constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kColumnPitch = 109.0f;
constexpr float kColumnLeft = -219.0f;
constexpr float kRowPitch = 67.0f;
constexpr float kRowTop = 54.0f;

constexpr float kOverlayStep = 0.15f;
// A paid pattern's outline between two flashes.
constexpr float kUnlitLine = 0.2f;
constexpr float kRedStepExtra = 0.2f;

bool Has(uint32_t mask, int32_t bit) {
    return ((mask >> bit) & 1u) != 0;
}

void SetText(Element* element, std::string_view value) {
    // Equal text is left untouched, which spares a rewrite when the same value is set again.
    if (element != nullptr && element->text && element->text->text != value) {
        element->text->text.assign(value);  // short texts fit the string's own buffer
    }
}

// Writes value in decimal without building a temporary string.
void SetNumber(Element* element, uint32_t value) {
    // A uint32_t has at most ten decimal digits, so the buffer suffices and to_chars cannot run
    // out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    SetText(element, std::string_view(digits, static_cast<size_t>(end - digits)));
}

void SetTextColor(Element* element, Color color) {
    if (element != nullptr && element->text) {
        element->text->color = color;
    }
}

void SetSprite(Element* element, Sprite sprite) {
    if (element != nullptr && element->image) {
        element->image->sprite = sprite;
    }
}

void SetShown(Element* element, bool shown) {
    if (element != nullptr) {
        element->SetShown(shown);
    }
}

// A win text shows only while it holds an amount: the layout may draw it on a badge.
void ClearWin(Element* element) {
    SetText(element, {});
    SetShown(element, false);
}

void ShowWin(Element* element, uint32_t value) {
    SetNumber(element, value);
    SetShown(element, true);
}

}  // namespace

void BingoCard::Init(ResourcesCtrl& res, int32_t _id) {
    resources = &res;
    id = _id;
    // The first child is the template for the other cells; without it no cell is set up.
    Element* first = numberHolder != nullptr ? numberHolder->Child(0) : nullptr;
    if (first == nullptr) {
        return;
    }
    for (int32_t i = 0; i < kCellCount; ++i) {
        // Cells made by an earlier call are reused rather than cloned again.
        Element* cell = numberHolder->Child(i);
        if (cell == nullptr) {
            cell = &first->CloneInto(*numberHolder);
        }
        cellImage[i] = cell;
        cellTxtNum[i] = cell->Child(0);
        cellGood[i] = cell->Child(1);
        cellTxtGood[i] = cell->Child(2);
        // Cells run row by row, five to a row: cell 7 is column 2, row 1, at x = 2 * 109 - 219 =
        // -1 and y = 54 - 67 = -13.
        cell->SetPosition(static_cast<float>(i % 5) * kColumnPitch + kColumnLeft,
                          kRowTop - static_cast<float>(i / 5) * kRowPitch, 0.0f);
    }
}

// Clears what SetMask adds, namely marks, win amounts, lines and prize. The blink's mask, list and
// timer stay as they are until the next SetMask.
void BingoCard::ResetCard(const std::array<uint8_t, kCellCount>& num, int32_t bet, bool open) {
    if (cardImage != nullptr && cardImage->image) {
        // A bet outside 1..10 would index past the table; take the nearest entry.
        const int32_t row = bet < 1 ? 0 : (bet > kBetCount ? kBetCount - 1 : bet - 1);
        cardImage->image->color = Color::FromRgb(betColor[row]);
    }
    SetNumber(txtBetValue, static_cast<uint32_t>(bet));
    SetText(txtPrizeValue, {});
    const Sprite plain = resources != nullptr ? resources->cardCell[0] : Sprite{};
    for (int32_t i = 0; i < kCellCount; ++i) {
        SetShown(cellGood[i], false);
        SetSprite(cellImage[i], plain);
        SetNumber(cellTxtNum[i], num[i]);
        SetTextColor(cellTxtNum[i], kBlack);
        ClearWin(cellTxtGood[i]);
        SetDimmed(cellTxtGood[i], false);
    }
    ClearLines();
    SetShown(cardImage, open);
}

void BingoCard::SetWinAmountsDimmed(bool dimmed) {
    for (Element* win : cellTxtGood) {
        SetDimmed(win, dimmed);
    }
}

void BingoCard::LightPaidLines(bool lit) {
    if (linesHolder == nullptr) {
        return;
    }
    // Relies on SetLines putting the overlays of maskP first, so the leading paidLines_ children
    // are exactly those; the overlays of maskG keep their full alpha.
    for (int32_t k = 0; k < paidLines_ && k < linesHolder->ChildCount(); ++k) {
        Element* overlay = linesHolder->Child(k);
        if (overlay->image) {
            overlay->image->color.a = lit ? 1.0f : kUnlitLine;
        }
    }
}

void BingoCard::ClearLines() {
    // Set to zero before the early return, so that LightPaidLines has nothing left to light.
    paidLines_ = 0;
    if (linesHolder == nullptr) {
        return;
    }
    for (int32_t k = 0; k < linesHolder->ChildCount(); ++k) {
        linesHolder->Child(k)->Hide();
    }
}

void BingoCard::SetLines(uint32_t maskP, uint32_t maskG) {
    if (linesHolder == nullptr || resources == nullptr) {
        return;
    }
    // The next free overlay, shared by both passes so the lines are packed without gaps. With
    // maskP 0b101 and maskG 0b010, overlays 0 and 1 take linesP 0 and 2, paidLines_ becomes 2, and
    // overlay 2 takes linesG 1.
    int32_t n = 0;
    const auto showAll = [&](uint32_t mask, const std::array<Sprite, kPatternCount>& sprites) {
        for (int32_t j = 0; j < kPatternCount; ++j) {
            if (!Has(mask, j)) {
                continue;
            }
            // Overlays are added only when the lines outnumber them, and stay for later calls to
            // reuse.
            if (n >= linesHolder->ChildCount()) {
                Element* first = linesHolder->Child(0);
                if (first == nullptr) {
                    return;
                }
                first->CloneInto(*linesHolder);
            }
            Element* overlay = linesHolder->Child(n);
            if (overlay->image) {
                overlay->image->sprite = sprites[j];
                // A reused overlay may still be dimmed by LightPaidLines, and a clone may come
                // from a dimmed one.
                overlay->image->color.a = 1.0f;
                overlay->Show();
                ++n;
            }
        }
    };
    showAll(maskP, resources->linesP);
    // Must be read between the two passes, while n counts the lines of maskP alone.
    paidLines_ = n;
    showAll(maskG, resources->linesG);
    // Hides overlays left over from an earlier call that showed more lines.
    for (int32_t k = n; k < linesHolder->ChildCount(); ++k) {
        linesHolder->Child(k)->Hide();
    }
}

void BingoCard::SetMask(uint32_t markMask, uint32_t goodMask, uint32_t maskMaskPrizeId,
                        uint32_t maskMaskGoodId, uint32_t prize,
                        const std::array<uint32_t, kCellCount>* extraWin) {
    goodListCount = 0;
    doAnimation = true;
    const Sprite marked = resources != nullptr ? resources->cardCell[1] : Sprite{};
    for (int32_t i = 0; i < kCellCount; ++i) {
        // A mark takes precedence over a win amount or a good overlay on the same cell.
        if (Has(markMask, i)) {
            SetSprite(cellImage[i], marked);
            SetShown(cellGood[i], false);
            SetTextColor(cellTxtNum[i], kWhite);
            ClearWin(cellTxtGood[i]);
        } else if (extraWin != nullptr) {
            // When extraWin is given, the cells of goodMask get no overlay here; BlinkStep
            // recolours them instead. A win of 0 leaves the cell as it is.
            const uint32_t win = (*extraWin)[static_cast<size_t>(i)];
            if (win != 0) {
                ShowWin(cellTxtGood[i], win);
                SetShown(cellGood[i], false);
            }
        } else if (Has(goodMask, i)) {
            SetShown(cellGood[i], true);
            // Cells past the list's capacity still show their overlay but do not take part in the
            // blink.
            if (goodListCount < kGoodListMax) {
                goodList[static_cast<size_t>(goodListCount++)] = i;
            }
        }
    }
    this->goodMask = goodMask;
    goodChange = 0.0f;
    if (extraWin != nullptr) {
        // Primed past the step length, so the first red step comes on the next frame.
        goodRed = 1;
        goodChange = 1.0f;
        goodSwitch = 0;
    } else {
        goodRed = 0;
    }
    // Zero masks keep the lines already shown, and a zero prize below keeps its text; ResetCard is
    // what clears them.
    if (maskMaskPrizeId != 0 || maskMaskGoodId != 0) {
        SetLines(maskMaskPrizeId, maskMaskGoodId);
    }
    if (prize != 0) {
        SetNumber(txtPrizeValue, prize);
    }
}

void BingoCard::StopAnimation() {
    doAnimation = false;
}

void BingoCard::Tick(float dt) {
    // After StopAnimation the blink runs on until goodSwitch reaches 1, so the cells come to rest
    // in that phase and not in the other.
    if (!doAnimation && goodSwitch == 1) {
        return;
    }
    goodChange += dt;
    // The step lasts 0.15 seconds for the overlay style and 0.2 + 0.15 = 0.35 for the recolouring
    // one.
    if (goodChange < static_cast<float>(goodRed) * kRedStepExtra + kOverlayStep) {
        return;
    }
    goodChange = 0.0f;
    // In calm mode the switch is held at 1, so each step repaints the same picture and nothing
    // flickers.
    goodSwitch = calm ? 1 : (goodSwitch + 1) % 2;
    BlinkStep();
}

// Has to match the stop test and step length in Tick, or the announced time would differ from the
// real change.
double BingoCard::ChangesIn() const {
    if (!doAnimation && goodSwitch == 1) {
        return kNever;
    }
    const float step = static_cast<float>(goodRed) * kRedStepExtra + kOverlayStep;
    return goodChange < step ? static_cast<double>(step - goodChange) : 0.0;
}

void BingoCard::BlinkStep() {
    if (resources == nullptr) {
        return;
    }
    if (goodRed == 0) {
        const Sprite frame = resources->cellGood[static_cast<size_t>(goodSwitch)];
        for (int32_t k = 0; k < goodListCount; ++k) {
            SetSprite(cellGood[static_cast<size_t>(goodList[static_cast<size_t>(k)])], frame);
        }
        return;
    }
    if (goodMask == 0) {
        return;
    }
    // Picks entry 0 or 2, as entry 1 is the marked cell in SetMask. The number goes with it: black
    // on 0, white on 2.
    const Sprite background = resources->cardCell[static_cast<size_t>(goodSwitch * 2)];
    const float s = static_cast<float>(goodSwitch);
    for (int32_t i = 0; i < kCellCount; ++i) {
        // Marks are not looked at again, so a marked cell that is also in goodMask would lose its
        // marked sprite here.
        if (Has(goodMask, i)) {
            SetSprite(cellImage[i], background);
            SetTextColor(cellTxtNum[i], Color{s, s, s, 1.0f});
        }
    }
}

// goodList holds cell indices and not pointers, so it needs no remapping: once the cell arrays are
// remapped, a clone blinks its own cells.
void BingoCard::RemapReferences(const CloneMap& map) {
    map.Remap(cardImage);
    map.Remap(numberHolder);
    map.Remap(linesHolder);
    map.Remap(txtBetValue);
    map.Remap(txtPrizeValue);
    for (int32_t i = 0; i < kCellCount; ++i) {
        map.Remap(cellImage[i]);
        map.Remap(cellGood[i]);
        map.Remap(cellTxtNum[i]);
        map.Remap(cellTxtGood[i]);
    }
}

}  // namespace bingo
