/*
 * Fills two columns of figures, this session's and all time's, and guards the reset of the second
 * with a question. Show takes both sets, turns them into texts in one fixed row order and sizes
 * each to its column. OnClickReset puts the question up and blocks the buttons under it;
 * OnClickConfirm clears if told to, and Dismiss undoes the blocking on either answer.
 */
#include "shell/FiguresCtrl.h"

#include <algorithm>
#include <cstdio>

namespace bingo {
namespace {

void SetText(Element* element, const std::string& value) {
    if (element != nullptr && element->text) {
        element->text->text = value;
    }
}

// The order must match the elements in sessionText and allTimeText, since Show pairs them by index
// alone.
std::array<std::string, FiguresCtrl::kRows> Rows(const PlayFigures& f) {
    return {std::to_string(f.hands),         std::to_string(f.staked),
            std::to_string(f.won),           FiguresCtrl::SignedText(f.Net()),
            std::to_string(f.biggestWin),    std::to_string(f.extraBalls),
            FiguresCtrl::TimeText(f.seconds)};
}

}  // namespace

void FiguresCtrl::Show() {
    if (figures == nullptr) {
        return;
    }
    const auto session = Rows(figures->Session());
    const auto allTime = Rows(figures->AllTime());
    for (size_t r = 0; r < session.size(); ++r) {
        SetValue(sessionText[r], session[r]);
        SetValue(allTimeText[r], allTime[r]);
    }
}

float FiguresCtrl::FontFor(size_t characters) const {
    // At least 1, as a width of 0 would shrink any text to nothing and a negative one would turn
    // into a huge size.
    const auto fit = static_cast<size_t>(std::max(valueChars, 1));
    // With font 36 and room for 16, a text of 24 is written at 36 * 16 / 24 = 24.
    return characters <= fit ? valueFont
                             : valueFont * static_cast<float>(fit) / static_cast<float>(characters);
}

void FiguresCtrl::SetValue(Element* element, const std::string& value) const {
    SetText(element, value);
    if (element != nullptr && element->text) {
        // size() counts bytes, which equals characters here: the values are digits, signs and
        // colons.
        element->text->fontSize = FontFor(value.size());
    }
}

void FiguresCtrl::OnClickReset() {
    PlayButtonSound();
    if (confirm != nullptr) {
        confirm->Show();
    }
    SetUnderPressable(false);
}

// The reset comes before Show, so the all-time column is redrawn from the cleared figures.
void FiguresCtrl::OnClickConfirm(bool yes) {
    PlayButtonSound();
    if (yes && figures != nullptr) {
        figures->ResetAllTime();
    }
    Dismiss();
    Show();
}

void FiguresCtrl::Dismiss() {
    if (confirm != nullptr) {
        confirm->Hide();
    }
    SetUnderPressable(true);
}

void FiguresCtrl::SetUnderPressable(bool pressable) {
    for (Element* button : under) {
        if (button != nullptr && button->button) {
            button->button->pressable = pressable;
        }
    }
}

std::string FiguresCtrl::TimeText(double seconds) {
    // Negative time counts as 0 and fractions are dropped: 3723.9 becomes 3723, which is 1 hour,
    // 62 % 60 = 2 minutes and 3 seconds. Hours have no upper wrap.
    const auto whole = static_cast<long long>(seconds < 0.0 ? 0.0 : seconds);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return buffer;
}

std::string FiguresCtrl::SignedText(int64_t value) {
    // to_string writes the minus itself, so only the plus is added.
    return (value > 0 ? "+" : "") + std::to_string(value);
}

void FiguresCtrl::RemapReferences(const CloneMap& map) {
    for (Element*& text : sessionText) {
        map.Remap(text);
    }
    for (Element*& text : allTimeText) {
        map.Remap(text);
    }
    map.Remap(confirm);
    for (Element*& button : under) {
        map.Remap(button);
    }
}

void FiguresCtrl::PlayButtonSound() {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayButton();
    }
}

}  // namespace bingo
