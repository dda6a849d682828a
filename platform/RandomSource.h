#pragma once

#include <cstdint>

namespace bingo {

/// Source of uniformly distributed integers; every random choice of the game goes through it.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    /// A uniform integer in [min, max): min included, max excluded. Requires min < max.
    virtual int32_t Range(int32_t min, int32_t max) = 0;
};

}  // namespace bingo
