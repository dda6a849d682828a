#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "play/PlayButtons.h"
#include "runtime/InputEvent.h"

namespace bingo {

/// The keys that press the play screen's buttons, as the player chose them: up to two for each
/// button (Key::Other for none), the defaults those of kPlayButtons.
struct KeyBindings {
    std::array<std::array<Key, 2>, kPlayButtonCount> keys = DefaultKeys();

    /// The button a key presses, or -1.
    int32_t ButtonOf(Key key) const;
    /// The keys of a button as a player writes them: "Space, Return"; empty for none.
    std::string Names(PlayButton button) const;

    /// Reads "Return", "Return, Space" or "" (no key) into the keys of button; false, with
    /// error saying why, for a name of no key or more than two keys.
    bool Set(PlayButton button, std::string_view names, std::string* error);
    /// False, with error naming the settings, when two buttons share a key or a button has a
    /// key that the game keeps for itself on the play screen; settings gets the words of the
    /// buttons at fault ("play", "extra").
    bool Check(std::string* error, std::array<std::string_view, 2>* settings = nullptr) const;

    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

private:
    static constexpr std::array<std::array<Key, 2>, kPlayButtonCount> DefaultKeys() {
        std::array<std::array<Key, 2>, kPlayButtonCount> keys{};
        for (const PlayButtonInfo& info : kPlayButtons) {
            keys[static_cast<std::size_t>(IndexOf(info.button))] = info.keys;
        }
        return keys;
    }
};

/// A key the play screen keeps for itself, and what it does there.
struct ReservedKey {
    Key key;
    std::string_view use;
};

/// The keys no play button may take: going back, the sound, the help screen, the full screen,
/// and those that move the keyboard's focus.
inline constexpr std::array<ReservedKey, 9> kReservedPlayKeys{{
    {Key::Escape, "goes back"},
    {Key::M, "switches the sound"},
    {Key::H, "opens the help"},
    {Key::F11, "switches the full screen"},
    {Key::Tab, "moves the focus"},
    {Key::Left, "moves the focus"},
    {Key::Right, "moves the focus"},
    {Key::Up, "moves the focus"},
    {Key::Down, "moves the focus"},
}};

}  // namespace bingo
