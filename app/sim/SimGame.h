#pragma once

#include <cstdint>

#include "model/Slot.h"
#include "platform/DebugLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

/// One game object with services of its own for a bulk run: a seeded generator, a memory
/// store (the player's preference file is never touched), a still clock and a silent log.
/// Initialised in simulator mode with the given cards and bet. Not movable: the game object
/// keeps pointers to the services.
class SimGame {
public:
    SimGame(uint64_t seed, int32_t cards, int32_t bet);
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

}  // namespace bingo
