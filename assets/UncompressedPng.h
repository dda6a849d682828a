#pragma once

#include <cstdint>
#include <vector>

namespace bingo::assets {

// PNG bytes of 8-bit RGBA rows (top row first) whose pixels are stored, not deflated: quick to
// write and to read, for pictures drawn on the machine that shows them. Empty when the rows do
// not hold width x height pixels.
std::vector<std::uint8_t> encodeUncompressedPng(const std::vector<std::uint8_t>& rgba, int width,
                                                int height);

}  // namespace bingo::assets
