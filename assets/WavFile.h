#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bingo::assets {

// 16-bit mono PCM WAV bytes for `samples` (clamped to -1..1).
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

// Writes the clip; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace bingo::assets
