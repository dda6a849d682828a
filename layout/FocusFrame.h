#pragma once

#include <vector>

#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"
#include "shell/KeyFocus.h"

namespace bingo {

/// The colour of the keyboard's focus frame on every screen.
inline constexpr Color kFocusColour = Color::FromRgb(0xFFE680);

/// The keyboard focus of a screen over its buttons, in Tab order, attached to root with its
/// rounded frame as root's last child; build it after everything else of the screen, so that
/// the frame is drawn on top.
KeyFocus& AddKeyFocus(Element& root, SpriteCatalog& sprites, std::vector<Element*> buttons);

}  // namespace bingo
