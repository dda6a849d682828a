/*
 * Adds up the counters of many game objects and derives percentages, spreads and confidence
 * intervals from them. AddStats and AddBatch feed in one game object's figures, and Merge joins
 * finished totals. Sums stay in integers until a result is asked for, and only then does floating
 * point come in, so the order of merging cannot change a figure.
 */
#include "app/sim/SimTotals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/sim/SimConfidence.h"

namespace bingo {

namespace {

// The game's own counters, which the totals share with the game object's statistics.
template <class Counts>
void AddCounts(SimTotals& totals, const Counts& counts) {
    // Works on SlotStats and SimTotals alike because the member names match. The hands are left to
    // the callers, since AddStats receives them separately.
    totals.creditIn += counts.creditIn;
    totals.creditOut += counts.creditOut;
    totals.creditOutJackpot += counts.creditOutJackpot;
    totals.jackpot1Count += counts.jackpot1Count;
    totals.noPrizeHand += counts.noPrizeHand;
    totals.extraBought += counts.extraBought;
    for (size_t k = 0; k < totals.prizeCount.size(); ++k) {
        totals.prizeCount[k] += counts.prizeCount[k];
    }
}

template <size_t N>
void AddEach(std::array<int64_t, N>& into, const std::array<int64_t, N>& from) {
    for (size_t i = 0; i < N; ++i) {
        into[i] += from[i];
    }
}

}  // namespace

void SimTotals::AddStats(const SlotStats& stats, int64_t playedHands) {
    hands += playedHands;
    AddCounts(*this, stats);
}

void SimTotals::AddBatch(int64_t out, int64_t in) {
    ++batches;
    // One factor is widened first so that the product itself is computed in the wide type. A batch
    // with 90 out and 100 in adds 8100, 9000 and 10000.
    sumOutOut += static_cast<SimWide>(out) * out;
    sumOutIn += static_cast<SimWide>(out) * in;
    sumInIn += static_cast<SimWide>(in) * in;
}

// A field added to SimTotals must be added here too, or it is lost when chunks are joined. The
// largest win takes the maximum; the other fields are sums.
void SimTotals::Merge(const SimTotals& other) {
    hands += other.hands;
    AddCounts(*this, other);
    topUps += other.topUps;
    largestWin = std::max(largestWin, other.largestWin);
    batches += other.batches;
    sumOutOut += other.sumOutOut;
    sumOutIn += other.sumOutIn;
    sumInIn += other.sumInIn;

    sumNetSquares += other.sumNetSquares;
    handsPaid += other.handsPaid;
    AddEach(bandHands, other.bandHands);
    AddEach(bandCredits, other.bandCredits);
    AddEach(kindHands, other.kindHands);
    AddEach(kindCredits, other.kindCredits);
    thirtyBallCredits += other.thirtyBallCredits;
    extraBallCredits += other.extraBallCredits;
    AddEach(ballBought, other.ballBought);
    AddEach(ballFree, other.ballFree);
    AddEach(ballPaid, other.ballPaid);
    AddEach(ballWon, other.ballWon);
    AddEach(balanceHands, other.balanceHands);
    AddEach(balanceIn, other.balanceIn);
    AddEach(balanceOut, other.balanceOut);
    refusedExtra += other.refusedExtra;
    startBalances += other.startBalances;
    endBalances += other.endBalances;
}

size_t SimTotals::WinBand(int64_t win, int64_t stake) {
    size_t band = 0;
    // Comparing with a product avoids the rounding of a division. A win of 50 at stake 10 passes
    // 0, 10 and 20 but not 50, so it lands in band 3; above 500 stakes the loop runs off the end
    // into band 8.
    while (band < winBandTop.size() && win > winBandTop[band] * stake) {
        ++band;
    }
    return band;
}

size_t SimTotals::BalanceBand(int64_t balance) {
    size_t band = balanceBandFrom.size() - 1;
    // Searches from the top down: 50001 stops at band 2, 50000 at band 1 and 999 at band 0, whose
    // lower end is INT64_MIN.
    while (band > 0 && balance < balanceBandFrom[band]) {
        --band;
    }
    return band;
}

double SimTotals::RtpPercent() const {
    // Needs no guard before the first hand, as 0 / 0 in floating point is NaN.
    return static_cast<double>(creditOut) / static_cast<double>(creditIn) * 100.0;
}

double SimTotals::RtpHalfWidthPercent() const {
    return RtpHalfWidthPercent(confidence::level95);
}

double SimTotals::RtpHalfWidthPercent(int32_t level) const {
    if (batches < 2 || creditIn == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Ratio estimator R = sum O / sum I; its standard error comes from the batch residuals
    // O - R I, whose sum of squares expands into the three exact sums.
    using Real = long double;
    // The ratio uses all credits, so the batches must cover the same hands as creditIn and
    // creditOut for the residuals to sum to zero.
    const Real r = static_cast<Real>(creditOut) / static_cast<Real>(creditIn);
    // Batches of 90 and 110 out for 100 in each give r = 1 and 20200 - 40000 + 20000 = 200. The
    // error is then sqrt(200 * 2 / 1) / 200 = 0.1, or 10 percent before the t factor.
    Real squares = static_cast<Real>(sumOutOut) - 2 * r * static_cast<Real>(sumOutIn) +
                   r * r * static_cast<Real>(sumInIn);
    // Rounding can leave a tiny negative value when the batches hardly differ, and its square root
    // would be NaN.
    squares = std::max<Real>(squares, 0);
    const Real m = static_cast<Real>(batches);
    const Real error = std::sqrt(squares * m / (m - 1)) / static_cast<Real>(creditIn);
    return static_cast<double>(error) * StudentTQuantile(level, batches - 1) * 100.0;
}

double SimTotals::HitPercent() const {
    if (hands == 0) {
        return 0.0;
    }
    return static_cast<double>(hands - noPrizeHand) / static_cast<double>(hands) * 100.0;
}

double SimTotals::JackpotSharePercent() const {
    if (creditOut == 0) {
        return 0.0;
    }
    return static_cast<double>(creditOutJackpot) / static_cast<double>(creditOut) * 100.0;
}

// Counts hands by what they had paid at closing, whereas HitPercent relies on the game's own
// noPrizeHand counter.
double SimTotals::HitWithExtraPercent() const {
    if (hands == 0) {
        return 0.0;
    }
    return static_cast<double>(handsPaid) / static_cast<double>(hands) * 100.0;
}

double SimTotals::NetSdCredits() const {
    if (hands < 2) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // Every credit moves inside a hand, so the sum of the net results is out less in.
    using Real = long double;
    const Real n = static_cast<Real>(hands);
    const Real sum = static_cast<Real>(creditOut - creditIn);
    // Net results of 10 and -4 give 116 - 36 / 2 = 98; divided by n - 1 = 1, the deviation is
    // about 9.9 credits.
    const Real squares = static_cast<Real>(sumNetSquares) - sum * sum / n;
    return static_cast<double>(std::sqrt(std::max<Real>(squares, 0) / (n - 1)));
}

// Parts of creditOut that do not overlap have returns that add up, because they share the divisor
// creditIn.
double SimTotals::ReturnPercent(int64_t credits) const {
    return static_cast<double>(credits) / static_cast<double>(creditIn) * 100.0;
}

double SimTotals::PayoutSharePercent(int64_t credits) const {
    if (creditOut == 0) {
        return 0.0;
    }
    return static_cast<double>(credits) / static_cast<double>(creditOut) * 100.0;
}

double StudentT975(int64_t df) {
    static constexpr double table[] = {
        12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
        2.201,  2.179, 2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086,
        2.080,  2.074, 2.069, 2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042,
    };
    if (df < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (df <= 30) {
        // Entry 0 belongs to one degree of freedom, so df 30 reads the last entry, 2.042.
        return table[df - 1];
    }
    // Cornish-Fisher expansion around the normal quantile; within 0.001 from 30 on.
    const double z = 1.959964;
    const double v = static_cast<double>(df);
    // The correction terms shrink as df grows: df 31 gives about 2.039, and very large values
    // approach z.
    return z + (z * z * z + z) / (4 * v) +
           (5 * std::pow(z, 5) + 16 * z * z * z + 3 * z) / (96 * v * v);
}

}  // namespace bingo
