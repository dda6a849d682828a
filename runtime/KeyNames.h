#pragma once

#include <optional>
#include <string_view>

#include "runtime/InputEvent.h"

namespace bingo {

/// The name a player reads and writes for a key, as the desktop names it: "Space", "Return",
/// "Escape", "A" to "Z", "0" to "9", "F1" to "F12", "Left", "Backspace", "PageUp", ...;
/// empty for Key::Other.
std::string_view KeyName(Key key);

/// The key a name stands for, in any case ("return", "RETURN"), with "Enter" for Return and
/// "Esc" for Escape; nothing for a name of no key the game knows.
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace bingo
