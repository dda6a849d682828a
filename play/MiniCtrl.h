#pragma once

#include <array>
#include <cstdint>

#include "model/Slot.h"
#include "model/SlotConf.h"
#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The pattern panel: one 3 x 5 thumbnail per prize kind, its pattern in blue on white,
/// with the prize's value for the current bet under it. During a hand the cells one ball
/// short of each kind blink red; with stay-on they stay red. Cell i of a thumbnail is bit i
/// of a card mask (row i / 5 from the top, column i % 5 from the left).
class MiniCtrl : public ScreenObject {
public:
    static constexpr int32_t kPrizeCount = SlotConf::KindCount;
    static constexpr int32_t kCellsPerMini = 15;
    static constexpr int32_t kCellCount = kPrizeCount * kCellsPerMini;
    static constexpr float kBlinkTime = 0.4f;  // seconds per blink step
    // Grid of the thumbnails and value texts, in the holders' local units.
    static constexpr float kColumnPitch = 88.0f;
    static constexpr float kRowPitch = 79.0f;
    static constexpr float kCellPitch = 15.0f;
    static constexpr float kFirstCellX = -126.0f;
    static constexpr float kFirstCellY = 125.0f;
    static constexpr float kFirstValueX = -95.0f;
    static constexpr float kFirstValueY = 76.0f;

    Element* valuesHolder = nullptr;  // layout reference: first child is the template text
    Element* goodsHolder = nullptr;   // layout reference: first child is the template cell
    std::array<Element*, kPrizeCount> valueList{};
    std::array<Element*, kCellCount> cellImageList{};
    std::array<bool, kCellCount> cellColorList{};  // true: a cell of the thumbnail's pattern
    std::array<int32_t, kCellCount> cellGoodList{};
    Slot* slot = nullptr;
    float goodTime = 0.0f;
    bool miniOn = false;
    bool stayOn = false;
    /// Calm mode: the lit cells glow steadily, as when they stay on, instead of blinking.
    bool calm = false;
    int32_t miniCount = 0;
    Color colorGood{1.0f, 0.0f, 0.0f, 1.0f};
    Color colorOn{0.0f, 0.0f, 1.0f, 1.0f};
    Color colorOff{1.0f, 1.0f, 1.0f, 1.0f};

    /// Keeps the model, builds the value texts and thumbnails and paints the base colours.
    void Init(Slot& _slot);
    /// Makes the twelve value texts from the template text; nothing without a template.
    void GetValues();
    /// Makes the twelve thumbnails from the first pattern of each prize kind.
    void CreateMinis();
    /// Makes thumbnail pos with its first cell at (x, y), showing card mask mask.
    void CreateMini(Element& pre, int32_t pos, float x, float y, uint32_t mask);
    /// Writes every prize's value for the model's bet per card; paints the base colours.
    void UpdateBet();
    /// Paints every cell in its base colour; the lit list stays for the next blink step.
    void ClearGood();
    /// Unlights the listed cells and lists the cells of prizeList (one card mask per prize
    /// kind); the next blink step paints them.
    void SetGood(const std::array<uint32_t, kPrizeCount>& prizeList);
    void SetStayOn(bool stay);

    void Tick(float dt) override;
    /// The next blink step.
    double ChangesIn() const override {
        return goodTime < kBlinkTime ? static_cast<double>(kBlinkTime - goodTime) : 0.0;
    }
    void RemapReferences(const CloneMap& map) override;

private:
    void Paint(int32_t entry, Color color);
    Color BaseColor(int32_t entry) const { return cellColorList[entry] ? colorOn : colorOff; }
};

}  // namespace bingo
