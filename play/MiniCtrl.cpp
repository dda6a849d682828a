/*
 * Builds a grid of pattern thumbnails and value texts by cloning one template of each, then
 * recolours the cells as the hand goes on. Init has to come first, because it fills the pointer
 * and pattern tables that the painting reads. SetGood only records which cells to light; Tick
 * paints them at the next blink step. A cell's base colour comes from its pattern flag, so it can
 * be restored at any time.
 */
#include "play/MiniCtrl.h"

#include <string>

#include "model/SlotConf.h"

namespace bingo {

void MiniCtrl::Init(Slot& _slot) {
    slot = &_slot;
    GetValues();
    CreateMinis();
    ClearGood();
}

void MiniCtrl::GetValues() {
    Element* first = valuesHolder != nullptr ? valuesHolder->Child(0) : nullptr;
    if (first == nullptr) {
        return;
    }
    valueList[0] = first;
    for (int32_t p = 1; p < kPrizeCount; ++p) {
        valueList[p] = &first->CloneInto(*valuesHolder);
    }
    for (int32_t p = 0; p < kPrizeCount; ++p) {
        // Three columns, rows going down: text 4 is in column 1, row 1, at x = 88 - 95 = -7 and y
        // = 76 - 79 = -3.
        valueList[p]->SetPosition(static_cast<float>(p % 3) * kColumnPitch + kFirstValueX,
                                  kFirstValueY - static_cast<float>(p / 3) * kRowPitch);
    }
}

void MiniCtrl::CreateMinis() {
    Element* pre = goodsHolder != nullptr ? goodsHolder->Child(0) : nullptr;
    if (pre == nullptr) {
        return;
    }
    int32_t pos = 0;
    uint32_t lastKind = 255;
    // Patterns are grouped by prize kind: the first of each group stands for the kind.
    for (const auto& row : SlotConf::prizeMask) {
        // Only a change of kind starts a thumbnail, so rows of one kind must stand together in the
        // table. The bound on pos keeps the cell arrays from overflowing.
        if (row[1] != lastKind && pos < kPrizeCount) {
            CreateMini(*pre, pos, static_cast<float>(pos % 3) * kColumnPitch + kFirstCellX,
                       kFirstCellY - static_cast<float>(pos / 3) * kRowPitch, row[0]);
            ++pos;
            lastKind = row[1];
        }
    }
}

void MiniCtrl::CreateMini(Element& pre, int32_t pos, float x, float y, uint32_t mask) {
    for (int32_t i = 0; i < kCellsPerMini; ++i) {
        const int32_t entry = pos * kCellsPerMini + i;
        // The template itself is the very first cell; every other cell is a copy of it.
        Element* cell = entry == 0 ? &pre : &pre.CloneInto(*goodsHolder);
        cell->SetPosition(x + static_cast<float>(i % 5) * kCellPitch,
                          y - static_cast<float>(i / 5) * kCellPitch);
        cellColorList[entry] = ((mask >> i) & 1u) != 0;
        cellImageList[entry] = cell;
    }
}

void MiniCtrl::UpdateBet() {
    ClearGood();
    if (slot == nullptr) {
        return;
    }
    for (int32_t p = 0; p < kPrizeCount; ++p) {
        if (valueList[p] != nullptr && valueList[p]->text) {
            valueList[p]->text->text = std::to_string(slot->PrizeValue(p));
        }
    }
}

void MiniCtrl::ClearGood() {
    // Also runs when no cells were built, since Paint passes over null entries.
    for (int32_t entry = 0; entry < kCellCount; ++entry) {
        Paint(entry, BaseColor(entry));
    }
}

void MiniCtrl::SetGood(const std::array<uint32_t, kPrizeCount>& prizeList) {
    // The old list must be unlit before it is overwritten; cells dropped from it would otherwise
    // keep the lit colour, as Tick paints only listed ones.
    for (int32_t n = 0; n < miniCount; ++n) {
        Paint(cellGoodList[n], BaseColor(cellGoodList[n]));
    }
    int32_t count = 0;
    for (int32_t j = 0; j < kPrizeCount; ++j) {
        for (int32_t k = 0; k < kCellsPerMini; ++k) {
            if (((prizeList[j] >> k) & 1u) != 0) {
                // Bit 7 of kind 2 becomes entry 2 * 15 + 7 = 37.
                cellGoodList[count] = j * kCellsPerMini + k;
                ++count;
            }
        }
    }
    miniCount = count;
}

void MiniCtrl::SetStayOn(bool stay) {
    stayOn = stay;
}

void MiniCtrl::Tick(float dt) {
    goodTime += dt;
    if (goodTime <= kBlinkTime) {
        return;
    }
    // Set again at every step, because the flip at the end would otherwise turn the cells off at
    // the next one.
    if (stayOn || calm) {
        miniOn = true;
    }
    for (int32_t n = 0; n < miniCount; ++n) {
        const int32_t entry = cellGoodList[n];
        Paint(entry, miniOn ? colorGood : BaseColor(entry));
    }
    goodTime = 0.0f;
    miniOn = !miniOn;
}

void MiniCtrl::Paint(int32_t entry, Color color) {
    Element* cell = cellImageList[entry];
    if (cell != nullptr && cell->image) {
        cell->image->color = color;
    }
}

void MiniCtrl::RemapReferences(const CloneMap& map) {
    map.Remap(valuesHolder);
    map.Remap(goodsHolder);
    // UpdateBet and Paint reach their elements through these stored pointers, so they are remapped
    // along with the holders.
    for (Element*& value : valueList) {
        map.Remap(value);
    }
    for (Element*& cell : cellImageList) {
        map.Remap(cell);
    }
}

}  // namespace bingo
