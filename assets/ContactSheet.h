#pragma once

#include <vector>

#include "assets/Image.h"

namespace bingo::assets {

// Every picture shrunk into an equal tile on a checkerboard, for looking over the set at once.
Image contactSheet(const std::vector<Image>& images, int columns, int tile);

}  // namespace bingo::assets
