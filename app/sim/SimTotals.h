#pragma once

#include <array>
#include <cstdint>

#include "model/SlotStats.h"

namespace bingo {

/// Exact sums of squares: integer arithmetic keeps the merged totals identical whatever
/// order the chunks finish in.
__extension__ typedef __int128 SimWide;

/// The counters of a simulation, summed over every game object that took part. Flat: a
/// run of any length keeps only these.
struct SimTotals {
    int64_t hands = 0;
    int64_t creditIn = 0;
    int64_t creditOut = 0;
    int64_t creditOutJackpot = 0;
    int64_t jackpot1Count = 0;
    int64_t noPrizeHand = 0;
    int64_t extraBought = 0;
    std::array<int64_t, 12> prizeCount{};
    /// Credits added by the balance top-ups.
    int64_t topUps = 0;
    /// The most one hand paid, jackpot included.
    int64_t largestWin = 0;

    /// Batches of hands and the sums of their credits out (O) and in (I), for the interval.
    int64_t batches = 0;
    SimWide sumOutOut = 0;
    SimWide sumOutIn = 0;
    SimWide sumInIn = 0;

    /// Adds the counters of one game object that played hands hands.
    void AddStats(const SlotStats& stats, int64_t hands);
    /// Adds one batch: the credits it paid out and took in.
    void AddBatch(int64_t out, int64_t in);
    void Merge(const SimTotals& other);

    /// Credits paid out per credit taken in, in percent; NaN before anything was taken in.
    double RtpPercent() const;
    /// Half the width of the 95 per cent interval of RtpPercent, from the spread of the
    /// batches' net results; NaN with fewer than two batches.
    double RtpHalfWidthPercent() const;
    /// Hands whose thirty balls won something, in percent.
    double HitPercent() const;
    /// Share of the payout that came from jackpots, in percent.
    double JackpotSharePercent() const;

    bool operator==(const SimTotals&) const = default;
};

/// The 97.5 per cent point of Student's t distribution with df degrees of freedom.
double StudentT975(int64_t df);

}  // namespace bingo
