/*
 * Holds the preference parser's check and a generator of awkward input text. The check parses the
 * input, looks at the keys and damaged line numbers, then formats the values and parses them
 * again, stopping at the first broken rule.
 */
#include <algorithm>
#include <array>

#include "platform/PreferenceText.h"
#include "tests/fuzz/ParserChecks.h"

namespace bingo {

std::string CheckPreferenceParser(std::string_view input) {
    const PreferenceText text = ParsePreferenceText(input);
    for (const auto& [key, value] : text.values) {
        if (!ValidPreferenceKey(key)) {
            return "took a key the file cannot hold: " + key;
        }
    }
    const auto lines = std::count(input.begin(), input.end(), '\n') + 1;
    for (size_t i = 0; i < text.damagedLines.size(); ++i) {
        const int32_t line = text.damagedLines[i];
        // Numbers must rise strictly, so a line reported twice, as in 2, 2, also fails.
        if (line < 1 || line > lines || (i > 0 && line <= text.damagedLines[i - 1])) {
            return "damaged line numbers out of order or range";
        }
    }
    const PreferenceText again = ParsePreferenceText(FormatPreferenceText(text.values));
    if (!again.damagedLines.empty() || again.values != text.values) {
        return "what was read does not write back as the same keys";
    }
    return {};
}

std::string RandomKeyValueText(std::mt19937_64& random) {
    // The NUL piece needs its explicit length; built from the literal alone it would be empty.
    static constexpr std::array<std::string_view, 40> kPieces = {
        "PCREDIT",    "PJACKPOT1", "PLASTDAILY", "scaleMin",  "scaleMax",   "moreGamesUrl",
        "socialUrl",  "noAds",     "workWidth",  "bannerUnitId", "=",       "==",
        " ",          "\t",        "\r",         "#",         "-",          "+",
        "0",          "1",         "-2147483648", "2147483647", "2147483648", "99999999999999999999",
        "0.5",        "1e3",       "nan",        "inf",       "https://",   "http://",
        "example.com", "/",        "@",          ":",         "[::1]",      "true",
        std::string_view("\0", 1), "\x7f",      "\xff\xfe",  "\x01"};
    std::uniform_int_distribution<int> lines(0, 12);
    std::uniform_int_distribution<int> pieces(0, 8);
    std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> odds(0, 99);
    std::string text;
    for (int l = lines(random); l > 0; --l) {
        for (int p = pieces(random); p > 0; --p) {
            // Out of 100 rolls, 0 to 9 give a random byte, 10 and 11 a run of up to 297 nines, and
            // the rest a listed piece.
            const int roll = odds(random);
            if (roll < 10) {
                text += static_cast<char>(byte(random));
            } else if (roll < 12) {
                text += std::string(static_cast<size_t>(odds(random)) * 3, '9');
            } else {
                text += kPieces[pick(random)];
            }
        }
        // About one line in twenty gets no newline, so it runs into the next or ends the text
        // unfinished.
        if (odds(random) < 95) {
            text += '\n';
        }
    }
    return text;
}

}  // namespace bingo
