#pragma once

#include "app/sim/SimOptions.h"
#include "app/sim/SimTotals.h"

namespace bingo {

/// bingo-sim's sequential run of one configuration written as one loop, with no game object,
/// no records and no calls in the hand but the ball shuffle (the game's own, on the widest
/// path this processor runs): the same draws in the same order, the same rules and the same
/// totals, bit for bit. The yardstick that the real run's speed is measured against.
SimTotals FusedRun(const SimOptions& options);

}  // namespace bingo
