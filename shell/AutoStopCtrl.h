#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/AudioCtrl.h"
#include "play/AutoStop.h"
#include "play/Language.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The panel of automatic play's stop rules: each row steps through a short list of
/// values with its − and + buttons, the first value of every list being off (no limit for
/// the extra-ball price), as automatic play starts.
class AutoStopCtrl : public ScreenObject {
public:
    enum class Row : int32_t { Hands, Win, Balance, Jackpot, Price };
    static constexpr int32_t kRows = 5;

    static constexpr std::array<int32_t, 7> kHands{0, 10, 25, 50, 100, 250, 500};
    static constexpr std::array<int32_t, 8> kWins{0, 100, 250, 500, 1000, 2500, 5000, 10000};
    static constexpr std::array<int32_t, 7> kBalances{0, 100, 500, 1000, 2500, 5000, 10000};
    static constexpr std::array<int32_t, 9> kPrices{-1, 0, 5, 10, 25, 50, 100, 250, 500};

    static constexpr const char* kOff = "OFF|NÃO|NO";
    static constexpr const char* kOn = "ON|SIM|SÍ";
    static constexpr const char* kAny = "ANY|QUALQUER|CUALQUIERA";
    static constexpr const char* kFreeOnly = "FREE ONLY|SÓ GRÁTIS|SOLO GRATIS";

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    /// The rules automatic play follows (the play controller's).
    AutoStopRules* rules = nullptr;
    /// Each row's value text.
    std::array<Element*, kRows> valueText{};
    Language language;

    void OnCreate() override { Show(); }
    /// A row's − (false) or + (true): the previous or next value, stopping at either end.
    void OnClickStep(Row row, bool up);
    /// Rewrites every row's value from the rules.
    void Show();
    /// The text row shows for the rules.
    std::string ValueText(Row row) const;
    /// Whether a step of the row that way would change its value (not at the end of its steps).
    bool CanStep(Row row, bool up) const;

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace bingo
