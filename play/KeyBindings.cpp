/*
 * Edits, looks up and validates the key table, which holds two slots per button with Key::Other
 * marking an empty slot. Set parses player text into one button's slots and looks at that button
 * alone. Conflicts between buttons and with the reserved keys are found only by Check, which scans
 * the whole table, so it has to run after the edits. ButtonOf then answers key presses from the
 * same table.
 */
#include "play/KeyBindings.h"

#include "runtime/KeyNames.h"

namespace bingo {

namespace {

std::string_view WordOf(std::size_t button) {
    return kPlayButtons[button].name;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int32_t KeyBindings::ButtonOf(Key key) const {
    // Key::Other fills the empty slots, so without this test it would match the first button with
    // a free slot; with the default keys that is button 0.
    if (key == Key::Other) {
        return -1;
    }
    for (std::size_t b = 0; b < keys.size(); ++b) {
        for (const Key k : keys[b]) {
            if (k == key) {
                return static_cast<int32_t>(b);
            }
        }
    }
    return -1;
}

std::string KeyBindings::Names(PlayButton button) const {
    std::string names;
    for (const Key k : keys[static_cast<std::size_t>(IndexOf(button))]) {
        if (k != Key::Other) {
            names += (names.empty() ? "" : ", ") + std::string(KeyName(k));
        }
    }
    return names;
}

bool KeyBindings::Set(PlayButton button, std::string_view names, std::string* error) {
    std::array<Key, 2> chosen{Key::Other, Key::Other};
    std::size_t count = 0;
    names = Trimmed(names);
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const std::string_view name = Trimmed(names.substr(0, comma));
        // Cuts off the name just read together with its comma; with no comma left the rest becomes
        // empty and the loop ends. "Space, Return" gives "Space", then "Return" once trimmed.
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
        const std::optional<Key> key = KeyNamed(name);
        if (!key) {
            *error = "\"" + std::string(name) +
                     "\" is no key the game knows (A to Z, 0 to 9, Space, Return, -, +, "
                     "Backspace, Insert, Delete, Home, End, PageUp, PageDown, F1 to F12)";
            return false;
        }
        if (count == chosen.size()) {
            *error = "a button takes at most two keys";
            return false;
        }
        chosen[count++] = *key;
    }
    // The same key given twice counts as one and frees the second slot.
    if (count == 2 && chosen[0] == chosen[1]) {
        chosen[1] = Key::Other;
    }
    // Stored only after the whole text has been read, so a failed call leaves the button's earlier
    // keys in place.
    keys[static_cast<std::size_t>(IndexOf(button))] = chosen;
    return true;
}

bool KeyBindings::Check(std::string* error, std::array<std::string_view, 2>* settings) const {
    for (std::size_t b = 0; b < keys.size(); ++b) {
        for (const Key k : keys[b]) {
            if (k == Key::Other) {
                continue;
            }
            for (const ReservedKey& reserved : kReservedPlayKeys) {
                if (reserved.key == k) {
                    *error = "key." + std::string(WordOf(b)) + ": " + std::string(KeyName(k)) +
                             " " + std::string(reserved.use) + " on the play screen";
                    if (settings != nullptr) {
                        *settings = {WordOf(b), {}};
                    }
                    return false;
                }
            }
            // Starting at b + 1 compares each pair of buttons once and names the lower-numbered
            // button first. A button is not compared with itself.
            for (std::size_t other = b + 1; other < keys.size(); ++other) {
                for (const Key o : keys[other]) {
                    if (o == k) {
                        *error = "key." + std::string(WordOf(b)) + " and key." +
                                 std::string(WordOf(other)) + " both take " +
                                 std::string(KeyName(k)) + ": each key presses one button";
                        if (settings != nullptr) {
                            *settings = {WordOf(b), WordOf(other)};
                        }
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace bingo
