#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

/// What the text of a preference file holds: "KEY=VALUE" lines of signed 32-bit numbers.
struct PreferenceText {
    std::map<std::string, int32_t> values;
    /// Numbers (from 1) of the lines that could not be read.
    std::vector<int32_t> damagedLines;
};

/// Reads the text of a preference file. Whatever it holds is outside input: a line that
/// cannot be read is noted and its key, when it has a readable one, takes its default (a
/// damaged later line beats an earlier good one); the last of duplicates wins. Empty lines
/// and lines starting with '#' are skipped.
PreferenceText ParsePreferenceText(std::string_view text);

/// The text that ParsePreferenceText reads back as values, one line per key in key order.
std::string FormatPreferenceText(const std::map<std::string, int32_t>& values);

/// A key the file can hold: 1 to 64 letters, digits, '_', '.' or '-'.
bool ValidPreferenceKey(std::string_view key);

}  // namespace bingo
