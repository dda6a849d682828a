#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/sim/WideInt.h"
#include "model/SlotStats.h"

namespace bingo {

/// Exact sums of squares: integer arithmetic keeps the merged totals identical whatever
/// order the chunks finish in.
#ifdef __SIZEOF_INT128__
__extension__ typedef __int128 SimWide;
#else
using SimWide = WideInt;
#endif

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

    // What single hands did, summed when each hand closes.

    /// Upper ends of the win bands in stakes (the hand's price); the last band is above 500.
    static constexpr std::array<int64_t, 8> winBandTop = {0, 1, 2, 5, 10, 50, 100, 500};
    static constexpr size_t winBands = winBandTop.size() + 1;
    /// The extra balls, the 31st to the 41st.
    static constexpr size_t extraBalls = 11;
    /// Lowest balances of the bands the game steers differently: up to 999, 1000 to 50000,
    /// 50001 to 100000, 100001 and up.
    static constexpr std::array<int64_t, 4> balanceBandFrom = {INT64_MIN, 1000, 50001, 100001};

    /// Sum over hands of the squared net result (paid out less paid in), for the spread.
    SimWide sumNetSquares = 0;
    /// Hands that paid anything, extra balls and jackpot included.
    int64_t handsPaid = 0;
    /// Per win band: hands, and the credits they paid.
    std::array<int64_t, winBands> bandHands{};
    std::array<int64_t, winBands> bandCredits{};
    /// Per prize kind: hands that paid it when they closed, and the credits paid for it.
    std::array<int64_t, 12> kindHands{};
    std::array<int64_t, 12> kindCredits{};
    /// Prize credits already won with the thirty balls, and those the extra balls added.
    int64_t thirtyBallCredits = 0;
    int64_t extraBallCredits = 0;
    /// Per extra ball: purchases, free ones among them, credits paid, prize credits it added.
    std::array<int64_t, extraBalls> ballBought{};
    std::array<int64_t, extraBalls> ballFree{};
    std::array<int64_t, extraBalls> ballPaid{};
    std::array<int64_t, extraBalls> ballWon{};
    /// Per balance band (the balance once the stake is taken): hands, credits in and out.
    std::array<int64_t, balanceBandFrom.size()> balanceHands{};
    std::array<int64_t, balanceBandFrom.size()> balanceIn{};
    std::array<int64_t, balanceBandFrom.size()> balanceOut{};
    /// Extra balls the balance could not pay; the hand was closed instead.
    int64_t refusedExtra = 0;
    /// Balances of the game objects when they started and when they stopped.
    int64_t startBalances = 0;
    int64_t endBalances = 0;

    /// Adds the counters of one game object that played hands hands.
    void AddStats(const SlotStats& stats, int64_t hands);
    /// Adds one batch: the credits it paid out and took in.
    void AddBatch(int64_t out, int64_t in);
    void Merge(const SimTotals& other);

    /// The win band of a hand that paid win credits for stake: the first whose upper end it
    /// does not pass (so a win of exactly one stake is "up to 1").
    static size_t WinBand(int64_t win, int64_t stake);
    /// The balance band of a balance.
    static size_t BalanceBand(int64_t balance);

    /// Credits paid out per credit taken in, in percent; NaN before anything was taken in.
    double RtpPercent() const;
    /// Half the width of the 95 per cent interval of RtpPercent, from the spread of the
    /// batches' net results; NaN with fewer than two batches.
    double RtpHalfWidthPercent() const;
    /// The same at a confidence level of SimConfidence.h (95 % gives the figure above).
    double RtpHalfWidthPercent(int32_t level) const;
    /// Hands whose thirty balls won something, in percent.
    double HitPercent() const;
    /// Share of the payout that came from jackpots, in percent.
    double JackpotSharePercent() const;
    /// Hands that paid anything, extra balls included, in percent.
    double HitWithExtraPercent() const;
    /// Standard deviation of the net result of one hand, in credits; NaN below two hands.
    double NetSdCredits() const;
    /// credits per credit taken in, in percent: a contribution to the return to player.
    double ReturnPercent(int64_t credits) const;
    /// credits per credit paid out, in percent.
    double PayoutSharePercent(int64_t credits) const;

    bool operator==(const SimTotals&) const = default;
};

/// The 97.5 per cent point of Student's t distribution with df degrees of freedom.
double StudentT975(int64_t df);

}  // namespace bingo
