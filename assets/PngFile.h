#pragma once

#include <string>

#include "assets/Image.h"

namespace bingo::assets {

// Saves the picture as an RGBA PNG through SDL_image; false on failure.
bool writePng(const std::string& path, const Image& image);

}  // namespace bingo::assets
