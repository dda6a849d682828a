#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/sdl/WindowPlacement.h"

namespace bingo {

// The window as a run left it, kept for the next run in a small file of its own beside the
// settings (the settings file belongs to whoever set the game up and is only read).

/// Reads "KEY=value" lines (width, height, x, y, fullscreen, maximised) over defaults. A key
/// with a bad value, and a position without both coordinates, keep the defaults' value: the
/// file is only the game's note, never a reason to stop.
WindowPlacement ReadWindowPlacement(std::string_view text, const WindowPlacement& defaults);

/// The text ReadWindowPlacement reads back as place.
std::string WindowPlacementText(const WindowPlacement& place);

/// The note at path over defaults; the defaults alone when it is missing, unreadable or
/// behind a link the player cannot trust. Clears what runs killed while saving it left.
WindowPlacement LoadWindowPlacement(const std::string& path, const WindowPlacement& defaults);

/// Replaces the note at path in one step, making its folder when missing; false with error
/// when it cannot be written.
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& place, std::string* error);

}  // namespace bingo
