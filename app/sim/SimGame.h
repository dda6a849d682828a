#pragma once

#include <cstdint>

#include "model/Slot.h"
#include "model/SlotConf.h"
#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

/// One game object with services of its own for a bulk run: a seeded generator, a memory
/// store (the player's preference file is never touched), a still clock and a silent log.
/// Initialised in simulator mode with the given cards, bet and balance. Not movable: the game
/// object keeps pointers to the services.
class SimGame {
public:
    SimGame(uint64_t seed, int32_t cards, int32_t bet,
            int32_t balance = static_cast<int32_t>(SlotConf::initialCredit));
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

private:
    XoshiroRandom random_;
    MemoryPreferenceStore store_;
    ManualClock clock_;
    NullLog log_;

public:
    Slot slot;
};

/// The seed of chunk k of a run seeded with seed: well mixed, so neighbouring chunks and
/// neighbouring seeds give unrelated games.
uint64_t ChunkSeed(uint64_t seed, uint64_t k);

/// The seed of one configuration of a sweep seeded with seed; a run of that configuration
/// alone with this seed plays the same hands as its row.
uint64_t ConfigSeed(uint64_t seed, int32_t cards, int32_t bet, int32_t extra);

}  // namespace bingo
