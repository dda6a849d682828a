#pragma once

#include <array>

#include "assets/Image.h"

namespace bingo::assets {

// The sizes of <asset dir>/icons/videobingo-<size>.png, installed into the desktop's icon
// theme (the install rules list the same sizes), and of <asset dir>/icon.png, the window's.
inline constexpr std::array<int, 8> kIconSizes{16, 24, 32, 48, 64, 128, 256, 512};
inline constexpr int kWindowIconSize = 128;

// The program's icon for the desktop's menus and the window, size x size pixels: a glossy
// ball with a star over a small card, on a rounded blue tile with a gold rim.
Image drawIcon(int size);

}  // namespace bingo::assets
