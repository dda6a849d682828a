#pragma once

#include <array>
#include <cstdint>

#include "model/BallPlaces.h"
#include "model/HandSums.h"
#include "model/SlotResult.h"
#include "platform/SimdLevel.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

/// The inner loops of a hand for one instruction set: marking the drawn balls, evaluating the
/// open cards from the card table, and the ball shuffle on the default generator. Every level
/// gives exactly the portable level's results and draws.
struct HandKernel {
    /// Marks of the first count balls (clamped to 0..60), 16 bits a card.
    uint64_t (*mark)(const std::array<uint8_t, 60>& balls, int count, const BallPlaces& places);
    /// Rewrites every field of out (it may hold an earlier hand) as a fresh record evaluated
    /// with these marks: closed cards keep only their marks.
    HandSums (*evaluate)(uint64_t marks, int open, uint32_t bet, bool extra, bool canJack,
                         SlotResult& out);
    /// Exchanges each ball in order with one drawn from the whole list, as the generator's
    /// Range(0, 60) would choose it, leaving the generator where those draws leave it.
    void (*shuffle)(std::array<uint8_t, 60>& balls, XoshiroRandom& random);
    /// A new hand's thirty balls: shuffle, then mark the first thirty and evaluate them with
    /// the extra and jackpot switches on, in one call.
    HandSums (*deal)(std::array<uint8_t, 60>& balls, XoshiroRandom& random,
                     const BallPlaces& places, int open, uint32_t bet, SlotResult& out);
    SimdLevel level;

    /// The kernel of a level, or of the widest level below it that is built in and that the
    /// processor runs.
    static const HandKernel& For(SimdLevel level);
};

}  // namespace bingo
