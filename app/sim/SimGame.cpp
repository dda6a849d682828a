#include "app/sim/SimGame.h"

namespace bingo {

SimGame::SimGame(uint64_t seed, int32_t cards, int32_t bet)
    : random_(seed), slot(Services{&random_, &store_, &clock_, &log_}) {
    slot.SetSimulator(true);
    slot.Init();
    slot.SetCardsOpen(cards);
    slot.SetBet(bet);
}

uint64_t ChunkSeed(uint64_t seed, uint64_t k) {
    uint64_t index = k;
    uint64_t state = seed ^ XoshiroRandom::SplitMix64(index);
    return XoshiroRandom::SplitMix64(state);
}

}  // namespace bingo
