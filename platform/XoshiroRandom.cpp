/*
 * Seeds the generator and saves or restores its position. The stored state may run ahead of the
 * draws by the words already computed, so saving walks a copy back over them and restoring drops
 * them.
 */
#include "platform/XoshiroRandom.h"

#include <random>

namespace bingo {

XoshiroRandom::XoshiroRandom() : XoshiroRandom(EntropySeed()) {}

XoshiroRandom::XoshiroRandom(uint64_t seed) : seed_(seed) {
    uint64_t state = seed;
    for (uint64_t& word : s_) {
        // Each call advances state and SplitMix64 maps distinct inputs to distinct outputs, so the
        // four words differ and the all-zero state, which the recurrence never leaves, cannot
        // arise.
        word = SplitMix64(state);
    }
}

XoshiroRandom XoshiroRandom::FromState(const std::array<uint64_t, 4>& state) {
    // The state is replaced at once, but Seed() on the result stays 0.
    XoshiroRandom random(0);
    random.s_ = state;
    return random;
}

std::array<uint64_t, 4> XoshiroRandom::State() const {
    // The words waiting were computed from the state the next output comes from: step back
    // over each of them.
    std::array<uint64_t, 4> state = s_;
    for (int32_t waiting = aheadEnd_ - aheadPos_; waiting > 0; --waiting) {
        StepBack(state[0], state[1], state[2], state[3]);
    }
    return state;
}

void XoshiroRandom::SetState(const std::array<uint64_t, 4>& state) {
    s_ = state;
    aheadPos_ = 0;
    aheadEnd_ = 0;
}

uint64_t XoshiroRandom::SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t XoshiroRandom::EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace bingo
