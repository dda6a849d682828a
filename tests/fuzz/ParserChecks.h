#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace bingo {

/// What must hold for any text read as a preference file: every key read is one the file
/// can hold, the damaged line numbers rise and lie inside the text, and what is read writes
/// back as text that reads the same with no damage. Returns the first broken promise, or
/// an empty string.
std::string CheckPreferenceParser(std::string_view input);

/// What must hold for any text read as a settings file: a file taken gives settings that
/// agree with each other and safe web addresses; a refused one names "name:LINE: ". Returns
/// the first broken promise, or an empty string.
std::string CheckSettingsParser(std::string_view input);

/// A random text shaped like a KEY=value file: lines built from pieces that parsers trip on
/// (signs, huge numbers, blanks, '=', '#', CR, NUL and other bytes, long runs).
std::string RandomKeyValueText(std::mt19937_64& random);

}  // namespace bingo
