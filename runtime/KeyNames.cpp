/*
 * Translates between keys and their written names. Letters go through their own table by position,
 * other keys through a searched list. Reading a name ignores case and takes a few more spellings
 * than are ever written, so a name need not come back as it was typed.
 */
#include "runtime/KeyNames.h"

#include <array>
#include <cctype>

namespace bingo {

namespace {

struct NamedKey {
    Key key;
    std::string_view name;
};

// Every key but the letters, whose names are their own capitals.
constexpr std::array<NamedKey, 41> kNamedKeys{{
    {Key::Space, "Space"},   {Key::Enter, "Return"},
    {Key::Escape, "Escape"}, {Key::F11, "F11"},
    {Key::Back, "AC Back"},  {Key::Left, "Left"},
    {Key::Right, "Right"},   {Key::Up, "Up"},
    {Key::Down, "Down"},     {Key::Tab, "Tab"},
    {Key::Minus, "-"},       {Key::Plus, "+"},
    {Key::Digit0, "0"},      {Key::Digit1, "1"},
    {Key::Digit2, "2"},      {Key::Digit3, "3"},
    {Key::Digit4, "4"},      {Key::Digit5, "5"},
    {Key::Digit6, "6"},      {Key::Digit7, "7"},
    {Key::Digit8, "8"},      {Key::Digit9, "9"},
    {Key::F1, "F1"},         {Key::F2, "F2"},
    {Key::F3, "F3"},         {Key::F4, "F4"},
    {Key::F5, "F5"},         {Key::F6, "F6"},
    {Key::F7, "F7"},         {Key::F8, "F8"},
    {Key::F9, "F9"},         {Key::F10, "F10"},
    {Key::F12, "F12"},       {Key::Backspace, "Backspace"},
    {Key::Insert, "Insert"}, {Key::Delete, "Delete"},
    {Key::Home, "Home"},     {Key::End, "End"},
    {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"},
    {Key::Other, ""},
}};

// Must keep the order of Key::A to Key::Z, since both directions turn a position here into a key
// by its distance from Key::A.
constexpr std::array<std::string_view, 26> kLetters{
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char other than EOF, which bytes
        // outside ASCII can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto letter = static_cast<int32_t>(key) - static_cast<int32_t>(Key::A);
    // Key::C is 2 past Key::A and gives "C"; Key::Space lies before it and Key::Left is 26 past
    // it, so both go on to the list.
    if (letter >= 0 && letter < static_cast<int32_t>(kLetters.size())) {
        return kLetters[static_cast<std::size_t>(letter)];
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            return named.name;
        }
    }
    return {};
}

std::optional<Key> KeyNamed(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kLetters.size(); ++i) {
        if (SameLetters(name, kLetters[i])) {
            return static_cast<Key>(static_cast<int32_t>(Key::A) + static_cast<int32_t>(i));
        }
    }
    // "Enter" and "Esc" are accepted besides the listed "Return" and "Escape", which are what
    // KeyName writes.
    if (SameLetters(name, "Enter")) {
        return Key::Enter;
    }
    if (SameLetters(name, "Esc")) {
        return Key::Escape;
    }
    for (const NamedKey& named : kNamedKeys) {
        // Other and Back cannot be reached by name: "AC Back" gives nullopt, although KeyName
        // returns it for Key::Back.
        if (named.key != Key::Other && named.key != Key::Back && SameLetters(name, named.name)) {
            return named.key;
        }
    }
    return std::nullopt;
}

}  // namespace bingo
