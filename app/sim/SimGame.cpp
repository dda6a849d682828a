#include "app/sim/SimGame.h"

namespace bingo {

SimGame::SimGame(uint64_t seed, int32_t cards, int32_t bet, int32_t balance)
    : random_(seed), slot(Services{&random_, &store_, &clock_, &log_}) {
    slot.SetSimulator(true);
    slot.Init();
    slot.SetCardsOpen(cards);
    slot.SetBet(bet);
    slot.data.credit = balance;
}

uint64_t ChunkSeed(uint64_t seed, uint64_t k) {
    uint64_t index = k;
    uint64_t state = seed ^ XoshiroRandom::SplitMix64(index);
    return XoshiroRandom::SplitMix64(state);
}

uint64_t ConfigSeed(uint64_t seed, int32_t cards, int32_t bet, int32_t extra) {
    // A tag in the high bits keeps these apart from the chunk indexes mixed by ChunkSeed.
    uint64_t code = 0xC0F16ull << 40 | static_cast<uint64_t>(cards) << 16 |
                    static_cast<uint64_t>(bet) << 8 | static_cast<uint64_t>(extra);
    uint64_t state = seed ^ XoshiroRandom::SplitMix64(code);
    return XoshiroRandom::SplitMix64(state);
}

}  // namespace bingo
