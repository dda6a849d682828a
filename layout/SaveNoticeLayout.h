#pragma once

#include "play/SaveWarning.h"
#include "runtime/Element.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The notice that the last save failed, a strip centred at (x, y) on a screen, hidden until
/// the warning on the screen's root shows it; the warning's test is set when the game is
/// wired.
SaveWarning& BuildSaveNotice(Element& screen, SpriteCatalog& sprites, float x, float y);

}  // namespace bingo
