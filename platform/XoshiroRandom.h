#pragma once

#include <array>
#include <cstdint>

#include "platform/RandomSource.h"

namespace bingo {

/// The default generator: xoshiro256** seeded through SplitMix64, with Lemire's bounded
/// integers, so that a seed reproduces a run on any machine.
class XoshiroRandom final : public RandomSource {
public:
    /// Seeded from the system's entropy; Seed() tells which seed was taken.
    XoshiroRandom();
    explicit XoshiroRandom(uint64_t seed);
    /// Starts from the four raw state words (reference vectors, saved states).
    static XoshiroRandom FromState(const std::array<uint64_t, 4>& state);

    int32_t Range(int32_t min, int32_t max) override;

    /// The next raw 64-bit output.
    uint64_t Next();

    uint64_t Seed() const { return seed_; }

    /// A 64-bit seed from the system's entropy source.
    static uint64_t EntropySeed();

    /// One SplitMix64 step: advances state and returns the output.
    static uint64_t SplitMix64(uint64_t& state);

private:
    std::array<uint64_t, 4> s_{};
    uint64_t seed_ = 0;
};

}  // namespace bingo
