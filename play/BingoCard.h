#pragma once

#include <array>
#include <cstdint>

#include "model/SlotConf.h"
#include "play/ResourcesCtrl.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The view of one bingo card: 3 x 5 number cells on a card tinted by the bet, the bet and
/// win texts, and a stack of pattern overlays. It holds no game state: every repaint gets the
/// masks the model computed; it only keeps what it needs to blink the cells one ball short.
/// Cell i is bit i of a card mask, in row i / 5 (top first) and column i % 5 (left first).
class BingoCard : public ScreenObject {
public:
    static constexpr int32_t kCellCount = 15;
    static constexpr int32_t kGoodListMax = 7;
    static constexpr int32_t kPatternCount = SlotConf::PatternCount;
    static constexpr int32_t kBetCount = 10;

    Element* cardImage = nullptr;      // layout reference: background, tinted by the bet
    Element* numberHolder = nullptr;   // layout reference: first child is the template cell
    Element* linesHolder = nullptr;    // layout reference: first child is the template overlay
    Element* txtBetValue = nullptr;    // layout reference
    Element* txtPrizeValue = nullptr;  // layout reference
    ResourcesCtrl* resources = nullptr;
    std::array<Element*, kCellCount> cellImage{};
    std::array<Element*, kCellCount> cellGood{};
    std::array<Element*, kCellCount> cellTxtNum{};
    std::array<Element*, kCellCount> cellTxtGood{};
    std::array<int32_t, kGoodListMax> goodList{};
    int32_t goodListCount = 0;
    float goodChange = 0.0f;
    int32_t goodSwitch = 0;
    uint32_t goodMask = 0;
    int32_t goodRed = 0;
    bool doAnimation = false;
    /// Calm mode: the good cells glow steadily on the blink's resting frame instead of
    /// blinking.
    bool calm = false;
    int32_t id = 0;
    std::array<uint32_t, kBetCount> betColor{0xFF6634, 0x019934, 0x00CCFF, 0x336799, 0xFE0000,
                                             0x33CB98, 0x003399, 0x003334, 0x663200, 0x004E27};

    /// Keeps the catalogue and the card index, then makes the 15 cells from the template
    /// cell. Without a template cell the card stays without cells.
    void Init(ResourcesCtrl& res, int32_t _id);

    /// Repaints the card as unplayed with these numbers and this bet (1 to 10), shown only
    /// when open. Leaves the blink as it was.
    void ResetCard(const std::array<uint8_t, kCellCount>& num, int32_t bet, bool open);

    /// Hides every pattern overlay.
    void ClearLines();

    /// Shows the overlays of the paid patterns maskP, then of the good patterns maskG (bit j
    /// for pattern j), reusing overlay children and cloning the template only when short.
    void SetLines(uint32_t maskP, uint32_t maskG);

    /// Repaints after a ball and (re)starts the blink: overlay blink on the good cells, or,
    /// when extraWin (credits per cell) is given, the red blink of the extra phase with each
    /// unmarked cell showing what it would win.
    void SetMask(uint32_t markMask, uint32_t goodMask, uint32_t maskMaskPrizeId,
                 uint32_t maskMaskGoodId, uint32_t prize,
                 const std::array<uint32_t, kCellCount>* extraWin = nullptr);

    /// Lets the blink run on to its next frame-1 step and stand still there.
    void StopAnimation();

    /// Dims the win amounts of the cells (the offer of a hand that is over) or brings them
    /// back; ResetCard brings them back too.
    void SetWinAmountsDimmed(bool dimmed);
    /// Lights the outlines of the paid patterns (of the last SetLines) or lets them fade, to
    /// flash them when the hand pays.
    void LightPaidLines(bool lit);

    void Tick(float dt) override;
    /// The next step of the blinking of its good cells.
    double ChangesIn() const override;
    void RemapReferences(const CloneMap& map) override;

private:
    void BlinkStep();

    int32_t paidLines_ = 0;  // the first overlays, which show paid patterns
};

}  // namespace bingo
