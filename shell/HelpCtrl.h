#pragma once

#include <array>
#include <cstdint>

#include "model/Slot.h"
#include "model/SlotConf.h"
#include "play/AudioCtrl.h"
#include "play/GameCtrl.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The help screen's controller. It holds the one setting the player changes there, the
/// ball count below which automatic play keeps buying extra balls (30 buys none, 40 up to
/// ten; 30 at the start of every run, never remembered), and keeps the prize table's values
/// at the current bet.
class HelpCtrl : public ScreenObject {
public:
    static constexpr int32_t kExtraAutoMin = 30;
    static constexpr int32_t kExtraAutoMax = 40;
    static constexpr int32_t kPrizeKinds = SlotConf::KindCount;

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    Element* txtExtraAuto = nullptr;
    /// Where the prize values come from; unset, the values stay as the layout wrote them.
    Slot* slot = nullptr;
    /// The play controller, which initialises the game object with the remembered bet; may
    /// be unset.
    GameCtrl* gameCtrl = nullptr;
    /// Shows the bet the values are for.
    Element* txtBet = nullptr;
    /// Value of prize kind k at the current bet.
    std::array<Element*, kPrizeKinds> txtPrizeValue{};

    int32_t extraAuto = kExtraAutoMin;
    /// The bet the value texts show; 0 until they are first written.
    int32_t shownBet = 0;

    /// Shows extraAuto and the prize values.
    void OnCreate() override;
    /// Plays the button sound, steps extraAuto by one within 30 to 40, shows it.
    void OnClickExtra(bool up);
    int32_t GetExtraAuto() const { return extraAuto; }
    /// Writes the bet and the twelve values for it, if the bet differs from the one shown;
    /// the menu controller calls it as it opens the help screen.
    void UpdatePrizeValues();

    void RemapReferences(const CloneMap& map) override;

private:
    void ShowExtraAuto();
};

}  // namespace bingo
