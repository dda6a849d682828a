#pragma once

#include <string_view>
#include <vector>

namespace bingo::assets {

// Synthesised clip for a sound name of AssetNames.h, as mono samples in -1..1 at
// kSampleRate; empty for an unknown name. Every clip starts and ends at silence.
std::vector<float> synthesizeSound(std::string_view name);

// Length of the clip of pattern j: larger patterns (lower j) ring longer.
double prizeClipSeconds(int pattern);

}  // namespace bingo::assets
