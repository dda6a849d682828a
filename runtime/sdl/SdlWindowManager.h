#pragma once

struct SDL_Window;

namespace bingo {

/// Whether a window manager looks after the window, and so can give it full screen. On X11 a
/// window manager says so on the root window (_NET_SUPPORTING_WM_CHECK); every other system
/// SDL runs on has one.
bool HasWindowManager(SDL_Window* window);

}  // namespace bingo
