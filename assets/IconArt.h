#pragma once

#include <array>

#include "assets/Image.h"

namespace bingo::assets {

// The sizes of <asset dir>/icons/videobingo-<size>.png, installed into the desktop's icon
// theme (the install rules list the same sizes), and of <asset dir>/icon.png, the window's.
inline constexpr std::array<int, 8> kIconSizes{16, 24, 32, 48, 64, 128, 256, 512};
inline constexpr int kWindowIconSize = 128;

// The sizes of <asset dir>/web/icon-<size>.png, the installed web app's icons, and of its
// maskable icon <asset dir>/web/icon-maskable-<size>.png.
inline constexpr std::array<int, 2> kWebIconSizes{192, 512};
inline constexpr int kMaskableIconSize = 512;

// The program's icon for the desktop's menus and the window, size x size pixels: a glossy
// ball with a star over a small card, on a rounded blue tile with a gold rim.
Image drawIcon(int size);

// The same picture for a phone's launcher, which cuts it to a shape of its own: the blue face
// fills the whole square and the tile stands inside the middle 80 per cent, which every shape
// keeps.
Image drawMaskableIcon(int size);

}  // namespace bingo::assets
