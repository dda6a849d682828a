/*
 * Edits automatic play's stop rules in place, one step per press. OnClickStep moves a row's value
 * along its list and then has Show rewrite all the rows through ValueText. CanStep tries the same
 * Step without storing the result, so what it answers agrees with what a press would do. Without
 * rules a press only sounds, no row can step and every row reads as off.
 */
#include "shell/AutoStopCtrl.h"

#include <algorithm>
#include <span>

#include "play/TextLang.h"

namespace bingo {
namespace {

/// The value after (or before) value in a list; a value not in it steps from the start.
int64_t Step(std::span<const int32_t> list, int64_t value, bool up) {
    // From 25 in kHands, up goes from index 2 to 3 and gives 50; at 500 the clamp keeps the last
    // index, so the value stays. An unlisted 30 counts as index 0: up gives 10, down gives 0. The
    // list must not be empty, or the clamp's upper bound would fall below its lower one.
    const auto at = std::find(list.begin(), list.end(), value);
    const int64_t index = at == list.end() ? 0 : at - list.begin();
    const auto last = static_cast<int64_t>(list.size()) - 1;
    return list[static_cast<size_t>(std::clamp<int64_t>(index + (up ? 1 : -1), 0, last))];
}

}  // namespace

void AutoStopCtrl::OnClickStep(Row row, bool up) {
    if (audioCtrl != nullptr) {
        audioCtrl->PlayButton();
    }
    if (rules == nullptr) {
        return;
    }
    switch (row) {
        case Row::Hands:
            // The lists hold 32-bit values, so narrowing the result loses nothing.
            rules->afterHands = static_cast<int32_t>(Step(kHands, rules->afterHands, up));
            break;
        case Row::Win:
            rules->winAtLeast = Step(kWins, rules->winAtLeast, up);
            break;
        case Row::Balance:
            rules->balanceBelow = Step(kBalances, rules->balanceBelow, up);
            break;
        case Row::Jackpot:
            // No list here: + turns the rule on and − turns it off, however often they are
            // pressed.
            rules->onJackpot = up;
            break;
        case Row::Price:
            rules->extraPriceMax = static_cast<int32_t>(Step(kPrices, rules->extraPriceMax, up));
            break;
    }
    Show();
}

bool AutoStopCtrl::CanStep(Row row, bool up) const {
    if (rules == nullptr) {
        return false;
    }
    // Compares values, not places in the list, so an unlisted value can step either way even
    // though it counts as index 0.
    const auto moves = [up](std::span<const int32_t> list, int64_t value) {
        return Step(list, value, up) != value;
    };
    switch (row) {
        case Row::Hands:
            return moves(kHands, rules->afterHands);
        case Row::Win:
            return moves(kWins, rules->winAtLeast);
        case Row::Balance:
            return moves(kBalances, rules->balanceBelow);
        case Row::Jackpot:
            return rules->onJackpot != up;
        case Row::Price:
            return moves(kPrices, rules->extraPriceMax);
    }
    // Every named row has returned by now; this answers for a number outside the enum.
    return false;
}

std::string AutoStopCtrl::ValueText(Row row) const {
    const int32_t id = language.GetLanguageId();
    if (rules == nullptr) {
        return TextLang::TranslateText(kOff, id);
    }
    const auto countOrOff = [id](int64_t value) {
        return value > 0 ? std::to_string(value) : TextLang::TranslateText(kOff, id);
    };
    switch (row) {
        case Row::Hands:
            return countOrOff(rules->afterHands);
        case Row::Win:
            return countOrOff(rules->winAtLeast);
        case Row::Balance:
            return countOrOff(rules->balanceBelow);
        case Row::Jackpot:
            return TextLang::TranslateText(rules->onJackpot ? kOn : kOff, id);
        case Row::Price:
            // Zero is a real limit for the price, so "no limit" is a negative value: -1 reads as
            // any, 0 as free only, 25 as "25".
            if (rules->extraPriceMax < 0) {
                return TextLang::TranslateText(kAny, id);
            }
            return rules->extraPriceMax == 0 ? TextLang::TranslateText(kFreeOnly, id)
                                             : std::to_string(rules->extraPriceMax);
    }
    return {};
}

void AutoStopCtrl::Show() {
    // r serves as both the index and the Row, so valueText must follow the enum's order and kRows
    // its length.
    for (int32_t r = 0; r < kRows; ++r) {
        Element* text = valueText[static_cast<size_t>(r)];
        if (text != nullptr && text->text) {
            text->text->text = ValueText(static_cast<Row>(r));
        }
    }
}

// Only the value texts go through the map; audioCtrl and rules keep pointing where they did.
void AutoStopCtrl::RemapReferences(const CloneMap& map) {
    for (Element*& text : valueText) {
        map.Remap(text);
    }
}

}  // namespace bingo
