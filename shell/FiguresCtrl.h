#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/AudioCtrl.h"
#include "play/Language.h"
#include "play/SessionFigures.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// The figures screen's controller: what this session and all play so far cost and
/// brought, and a reset of the all-time figures that asks first.
class FiguresCtrl : public ScreenObject {
public:
    static constexpr int32_t kRows = 7;

    // --- layout references
    AudioCtrl* audioCtrl = nullptr;
    SessionFigures* figures = nullptr;
    /// Row r's value for this session and for all time: hands, staked, won, net, biggest
    /// win, extra balls, time played.
    std::array<Element*, kRows> sessionText{};
    std::array<Element*, kRows> allTimeText{};
    /// The question before a reset, with its YES and NO; hidden until RESET is pressed.
    Element* confirm = nullptr;
    /// The screen's other buttons, which take no press while the question shows.
    std::array<Element*, 2> under{};
    Language language;
    /// The values' font size, and how many characters fit their column at that size: a
    /// longer figure is written smaller so it stays in its column.
    float valueFont = 36.0f;
    int32_t valueChars = 16;

    /// Rewrites every figure.
    void Show();
    void OnCreate() override { Show(); }
    /// RESET: asks whether to clear the all-time figures.
    void OnClickReset();
    /// YES (true) clears them; NO (false) keeps them. Either puts the question away.
    void OnClickConfirm(bool yes);
    /// Puts the question away unanswered (on leaving the screen).
    void Dismiss();

    /// "1:02:03" for seconds played; minutes and seconds always two digits.
    static std::string TimeText(double seconds);
    /// A count with a sign when asked: "+12", "-7", "0".
    static std::string SignedText(int64_t value);
    /// The font size a value of that many characters is written in.
    float FontFor(size_t characters) const;

    void RemapReferences(const CloneMap& map) override;

private:
    void SetValue(Element* element, const std::string& value) const;
    void PlayButtonSound();
    void SetUnderPressable(bool pressable);
};

}  // namespace bingo
