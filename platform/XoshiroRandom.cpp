#include "platform/XoshiroRandom.h"

#include <random>

namespace bingo {

namespace {

constexpr uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

XoshiroRandom::XoshiroRandom() : XoshiroRandom(EntropySeed()) {}

XoshiroRandom::XoshiroRandom(uint64_t seed) : seed_(seed) {
    uint64_t state = seed;
    for (uint64_t& word : s_) {
        word = SplitMix64(state);
    }
}

XoshiroRandom XoshiroRandom::FromState(const std::array<uint64_t, 4>& state) {
    XoshiroRandom random(0);
    random.s_ = state;
    return random;
}

uint64_t XoshiroRandom::SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t XoshiroRandom::Next() {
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

int32_t XoshiroRandom::Range(int32_t min, int32_t max) {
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

uint64_t XoshiroRandom::EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace bingo
