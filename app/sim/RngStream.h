#pragma once

#include <cstdint>
#include <ostream>

namespace bingo {

/// Writes what the game's generator seeded with seed gives its draws, the upper 32 bits of each
/// output, as little-endian 32-bit words: words of them, or with a negative count until out
/// fails (the reader went away). The stream for a test battery such as dieharder's raw input.
void WriteRngStream(uint64_t seed, std::ostream& out, int64_t words);

}  // namespace bingo
