#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bingo {

/// The instruction sets that the hand's inner loops have a path for, narrowest first. Every
/// path gives the same results; the wider ones are only faster.
enum class SimdLevel : uint8_t {
    PORTABLE = 0,
    /// AVX2 with BMI1 and BMI2.
    AVX2 = 1,
    /// AVX-512 F, BW, VL and DQ, with the AVX2 level's sets.
    AVX512 = 2,
};

/// The widest level this processor runs.
SimdLevel SupportedSimdLevel();

/// The level that game objects made from now on use: the widest supported one, unless the
/// environment variable BINGO_SIMD names a narrower one ("portable", "avx2", "avx512"; read
/// once) or SetSimdLevel chose another.
SimdLevel ActiveSimdLevel();

/// Chooses the level for game objects made from now on, so that each path can be run; false,
/// changing nothing, when the processor does not run it.
bool SetSimdLevel(SimdLevel level);

std::string_view SimdLevelName(SimdLevel level);
std::optional<SimdLevel> ParseSimdLevel(std::string_view name);

}  // namespace bingo
