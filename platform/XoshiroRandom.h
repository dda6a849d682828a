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

    // Defined inline: callers holding the concrete type get them without a virtual call.
    int32_t Range(int32_t min, int32_t max) override;

    /// The next raw 64-bit output.
    uint64_t Next();

    uint64_t Seed() const { return seed_; }

    /// A 64-bit seed from the system's entropy source.
    static uint64_t EntropySeed();

    /// One SplitMix64 step: advances state and returns the output.
    static uint64_t SplitMix64(uint64_t& state);

private:
    static constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<uint64_t, 4> s_{};
    uint64_t seed_ = 0;
};

inline uint64_t XoshiroRandom::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

inline int32_t XoshiroRandom::Range(int32_t min, int32_t max) {
    const auto n = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t m = (Next() >> 32) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;  // (2^32 - n) mod n
        while (low < threshold) {
            m = (Next() >> 32) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(min + static_cast<int64_t>(m >> 32));
}

}  // namespace bingo
