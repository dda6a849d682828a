/*
 * Plays a whole session in one loop on packed integers and returns its totals. Each hand shuffles
 * ball indexes, turns the first balls into a word of marks and looks up each card's 15 bits for
 * its paid and good patterns. One generator feeds the deal, the shuffles, the ball removal and the
 * extra balls, so adding, dropping or reordering a draw shifts what the later steps receive.
 * Pattern counts travel as four bits a kind and are summed through KindSums, which must be flushed
 * before its totals are read. Credit and jackpot carry over from hand to hand.
 */
#include "bench/support/FusedRun.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include "model/CardTable.h"
#include "model/HandKernel.h"
#include "model/SlotConf.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

namespace {

constexpr int kHand = SlotConf::HandBalls;
// The jackpot pool grows by each hand's price and is divided by this when won: a pool of 250000
// pays 100 credits.
constexpr uint32_t kUnitsPerCredit = 2500;

// The loop shuffles ball indexes rather than numbers: every hand starts from the cards' order,
// index i standing for cell i % 15 of card i / 15, so no total depends on which numbers the
// deal put where, and the deal is only its draws.

/// Each ball index's bit in a word of marks, 16 bits a card.
constexpr std::array<uint64_t, 64> MakeBits() {
    std::array<uint64_t, 64> bits{};
    for (int i = 0; i < 60; ++i) {
        // Index 17 is card 1, cell 2, so its bit is 16 + 2 = 18. The top bit of each card's 16
        // stays clear, and entries 60 to 63 stay 0.
        bits[i] = uint64_t{1} << (16 * (i / 15) + i % 15);
    }
    return bits;
}
constexpr auto kBits = MakeBits();

constexpr std::array<uint8_t, 60> MakeFresh() {
    std::array<uint8_t, 60> order{};
    for (int i = 0; i < 60; ++i) {
        order[i] = static_cast<uint8_t>(i);
    }
    return order;
}
constexpr auto kFresh = MakeFresh();

constexpr std::array<std::array<int32_t, 12>, 12> MakePriceBets() {
    std::array<std::array<int32_t, 12>, 12> out{};
    for (size_t k = 0; k < 12; ++k) {
        for (size_t e = 0; e < 12; ++e) {
            out[k][e] = static_cast<int32_t>(SlotConf::extraPrice[k][e]);
        }
    }
    return out;
}
constexpr auto kPriceBets = MakePriceBets();

constexpr uint32_t MakeSteerable() {
    uint32_t out = 0;
    for (size_t j = 0; j < SlotConf::removeFactorMask.size(); ++j) {
        // Bit j is set when pattern j has a removal factor other than 0, so RemoveWon passes over
        // the rest without using a draw.
        out |= static_cast<uint32_t>(SlotConf::removeFactorMask[j] != 0) << j;
    }
    return out;
}
constexpr uint32_t kSteerable = MakeSteerable();

constexpr uint32_t Count(uint64_t kinds, int k) {
    // Kind k sits in bits 4k to 4k + 3: in 0x205, kind 0 counts 5 and kind 2 counts 2.
    return static_cast<uint32_t>(kinds >> (4 * k)) & 0xF;
}

/// Uniform in [0, n): the default generator's Range, on the concrete type so that it inlines.
inline uint32_t Below(XoshiroRandom& random, int32_t n) {
    return static_cast<uint32_t>(random.Range(0, n));
}

/// Counts per prize kind summed a hand at a time: the kinds' four-bit counts of a hand go into
/// eight-bit lanes (even kinds in one word, odd kinds in the other), which take sixteen hands
/// before they are added into the totals.
struct KindSums {
    static constexpr uint64_t kLanes = 0x0F0F0F0F0F0F;
    uint64_t even = 0;
    uint64_t odd = 0;
    int pending = 0;

    void Add(uint64_t kinds, std::array<int64_t, 12>& into) {
        even += kinds & kLanes;
        odd += (kinds >> 4) & kLanes;
        // A lane gains at most 15 from one Add, so sixteen reach at most 240 and cannot carry into
        // the next lane.
        if (++pending == 16) {
            Flush(into);
        }
    }
    // Must also run after the last Add, or up to fifteen pending additions are left out. With
    // nothing pending it adds zeros.
    void Flush(std::array<int64_t, 12>& into) {
        for (int k = 0; k < 12; ++k) {
            into[k] += static_cast<int64_t>(((k % 2 == 0 ? even : odd) >> (8 * (k / 2))) & 0xFF);
        }
        even = odd = 0;
        pending = 0;
    }
};

/// One for each kind whose count is not 0.
constexpr uint64_t KindsPresent(uint64_t kinds) {
    // Folds each four-bit count onto its lowest bit; the mask drops what was shifted in from the
    // neighbour. 0x205 becomes 0x101.
    return (kinds | kinds >> 1 | kinds >> 2 | kinds >> 3) & 0x111111111111;
}

/// What an evaluation of the open cards gives the hand, at bet 1.
struct Eval {
    uint64_t paidKinds = 0;
    uint64_t goodKinds = 0;
    uint32_t prize = 0;
    uint32_t steer = 0;
    std::array<uint32_t, 4> patterns{};
};

// Whole words of packed counts are added, so the open cards together may hold at most 15 of a
// kind; more would carry into the next kind. Patterns stay apart by card because RemoveWon picks a
// ball for each card.
template <int Open>
inline Eval Evaluate(uint64_t marks) {
    Eval ev;
    for (int n = 0; n < Open; ++n) {
        const uint64_t e = kCardTable.entries[(marks >> (16 * n)) & 0x7FFF];
        const PaidSet& paid = kCardTable.paid[CardTable::PaidIndex(e)];
        const GoodSet& good = kCardTable.good[CardTable::GoodIndex(e)];
        ev.paidKinds += paid.kindCounts;
        ev.goodKinds += good.kindCountsLow | (uint64_t{good.kindCountsHigh} << 32);
        ev.prize += paid.prize;
        ev.steer |= paid.steerable;
        ev.patterns[n] = paid.patterns;
    }
    return ev;
}

inline uint64_t Mark(const uint8_t* order, int count) {
    uint64_t marks = 0;
    for (int p = 0; p < count; ++p) {
        marks |= kBits[order[p]];
    }
    return marks;
}

// Price of the next ball once ballPos are out. It is -1 when the hand closes at thirty: no good
// pattern adds to the sum and kinds 8 and 9 have none. A price of 0 is a free ball. With a sum of
// 7, a reduction of 2 and bet 3, the price is (7 - 2) * 3 = 15.
inline int32_t Price(int ballPos, uint64_t goods, uint32_t hands, int32_t bet) {
    const int e = std::max(ballPos - kHand, 0);
    const int column = std::min(e, 11);
    int32_t sum = 0;
    for (int k = 0; k < 10; ++k) {
        sum += static_cast<int32_t>(Count(goods, k)) * kPriceBets[k][column];
    }
    const uint32_t near = Count(goods, 8) + Count(goods, 9);
    if (ballPos <= kHand && sum == 0) {
        if (near == 0) {
            return -1;
        }
    } else if (near > 2 && e > 2) {
        sum += 1;
    }
    // The floor of 0 keeps a large reduction from giving a negative price, which the caller would
    // read as a closed hand.
    return std::max(sum - SlotConf::extraDown[hands % 15][e % 12], 0) * bet;
}

// Adds in 64 bits and clamps, so credit stops at the 32-bit limits instead of overflowing.
inline void AddCredit(int32_t& credit, int64_t amount) {
    credit = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(credit) + amount,
                                                      std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

// Band 0 is no win. From band 1 up, a win equal to a band's top times the stake still belongs to
// that band, and a win above the last top gets the index one past the tops.
inline size_t WinBand(int64_t win, int64_t stake) {
    if (win == 0) {
        return 0;
    }
    size_t band = 1;
    while (band < SimTotals::winBandTop.size() && win > SimTotals::winBandTop[band] * stake) {
        ++band;
    }
    return band;
}

// A balance equal to a band's start belongs to it; band 0 takes everything lower, negative
// balances included.
inline size_t BalanceBand(int64_t balance) {
    size_t band = SimTotals::balanceBandFrom.size() - 1;
    while (band > 0 && balance < SimTotals::balanceBandFrom[band]) {
        --band;
    }
    return band;
}

/// The removal of a ball from patterns won with the thirty; true when one was moved.
template <int Open>
inline bool RemoveWon(const Eval& ev, int32_t credit, uint8_t* order, XoshiroRandom& draws) {
    // The patterns in ev are not refreshed between cards, so the caller must mark and evaluate
    // again when this returns true.
    bool moved = false;
    for (int n = 0; n < Open; ++n) {
        int chosen = -1;
        // Lowest pattern first, with one draw for each until one hits, so the number of draws
        // depends on their results.
        for (uint32_t left = ev.patterns[n] & kSteerable; left != 0; left &= left - 1) {
            const int j = __builtin_ctz(left);
            auto f = static_cast<int32_t>(SlotConf::removeFactorMask[j]);
            if (credit >= 100001) {
                // The product is cut to a whole number: factor 7 becomes 9 here and 8 in the range
                // below.
                f = static_cast<int32_t>(static_cast<float>(f) * 1.4f);
            } else if (credit >= 50001) {
                f = static_cast<int32_t>(static_cast<float>(f) * 1.2f);
            }
            if (static_cast<int32_t>(Below(draws, 100)) < f) {
                chosen = j;
                break;
            }
        }
        if (chosen < 0) {
            continue;
        }
        const uint32_t mask = SlotConf::prizeMask[chosen][0];
        const uint32_t r = Below(draws, 15);
        uint32_t cell = 0;
        // Walks round from a random cell to the first one in the pattern: with cells 2 and 7, a
        // start at 5 gives 7 and a start at 8 wraps to 2.
        for (uint32_t o = 0; o < 15; ++o) {
            const uint32_t c = (r + o) % 15;
            if ((mask >> c) & 1u) {
                cell = c;
                break;
            }
        }
        const auto ball = static_cast<uint8_t>(15 * n + cell);
        const uint8_t* found = std::find(order, order + kHand, ball);
        if (found == order + kHand) {
            continue;
        }
        // The ball trades places with one of the nine that follow the thirty, so it may still come
        // as an extra ball.
        const uint32_t a = kHand + Below(draws, 9);
        order[found - order] = order[a];
        order[a] = ball;
        moved = true;
    }
    return moved;
}

template <int Open>
SimTotals Run(const SimOptions& options) {
    XoshiroRandom draws(options.seed);
    // The ball shuffle is the game's own inner loop on the widest path this processor runs.
    const HandKernel& kernel = HandKernel::For(SupportedSimdLevel());
    std::array<uint8_t, 60> order = kFresh;
    // The deal's draws and the first ball order's, before the first hand.
    for (int i = 0; i < 5 * 18; ++i) {
        // The values are dropped; the calls matter because they advance the generator.
        Below(draws, 18);
    }
    kernel.shuffle(order, draws);

    const int32_t bet = options.bet;
    const int32_t price = Open * bet;
    const auto extraBalls = static_cast<uint32_t>(options.extra);
    const int32_t limit = options.topUpBelow;
    const int32_t amount = options.topUpAmount;
    const auto target = static_cast<uint32_t>(options.hands);

    SimTotals t;
    int32_t credit = options.startBalance;
    auto jackpot = static_cast<uint32_t>(SlotConf::JackpotMin);
    uint32_t hands = 0;
    uint32_t batchStart = 0;
    int64_t batchIn = 0;
    int64_t batchOut = 0;
    t.startBalances = credit;
    // Per kind: counted patterns of every evaluation, paid patterns of each closed hand, and
    // the hands that paid the kind.
    KindSums counted;
    KindSums paid;
    KindSums present;

    // Adds the amount at most once a call, even if credit is still at or below the limit
    // afterwards.
    auto topUp = [&] {
        if (credit <= limit) {
            credit += amount;
            t.topUps += amount;
        }
    };

    while (hands < target) {
        // The hand: the options keep the balance at the price or above after a top-up.
        topUp();
        credit -= price;
        const int64_t handIn = t.creditIn;
        const int64_t handOut = t.creditOut;
        t.creditIn += price;
        // Fixed once the price is paid; later top-ups and wins do not move the hand to another
        // band.
        const size_t balanceBand = BalanceBand(credit);

        order = kFresh;
        kernel.shuffle(order, draws);
        uint64_t marks = Mark(order.data(), kHand);
        Eval ev = Evaluate<Open>(marks);
        // A hand with no steerable pattern uses no draw here. The second evaluation is not steered
        // again, even if the ball moved in wins something.
        if (ev.steer != 0 && RemoveWon<Open>(ev, credit, order.data(), draws)) {
            marks = Mark(order.data(), kHand);
            ev = Evaluate<Open>(marks);
        }
        uint32_t prize = ev.prize * static_cast<uint32_t>(bet);
        // Reads hands before the increment below, while the prices in the extra phase read it
        // after, so they use the next row of the reductions.
        int32_t extraPrice = Price(kHand, ev.goodKinds, hands, bet);
        jackpot += static_cast<uint32_t>(price);
        ++hands;
        counted.Add(ev.paidKinds, t.prizeCount);
        // Checked at thirty only, so kind 0 completed by an extra ball leaves the pool alone. The
        // hand's own price is already in the pool, and the reset drops the division's remainder.
        if (Count(ev.paidKinds, 0) != 0) {
            const uint32_t won = jackpot / kUnitsPerCredit;
            jackpot = static_cast<uint32_t>(SlotConf::JackpotMin);
            AddCredit(credit, won);
            t.creditOut += won;
            t.creditOutJackpot += won;
            ++t.jackpot1Count;
        }
        if (ev.prize == 0) {
            ++t.noPrizeHand;
        }
        const uint32_t thirtyPrize = prize;
        uint64_t paidKinds = ev.paidKinds;

        // The extra phase, one ball a step, until the count is bought or the hand closes.
        uint32_t count = kHand;
        bool open = extraPrice >= 0;
        while (open) {
            // This top-up comes before the count check, so a hand that has bought all its balls
            // can still receive one. The second call adds again if credit is still within the
            // limit; merging the two would change the balance and the top-up total.
            topUp();
            if (count >= extraBalls + kHand) {
                break;
            }
            topUp();
            // The prize so far counts towards the price although it is not yet credited: credit 2
            // and prize 10 can buy a ball at 5, leaving credit at -3 until the hand closes or a
            // top-up comes.
            if (static_cast<int64_t>(credit) + prize < extraPrice) {
                ++t.refusedExtra;
                break;
            }
            ++count;
            const uint32_t pos = count - 1;
            Eval next = Evaluate<Open>(marks | kBits[order[pos]]);
            const bool hasPrize = next.prize * static_cast<uint32_t>(bet) != prize;
            // A negative f is the percent chance to swap out a ball that changes the prize, a
            // positive f the chance to swap out one that does not. Factor 1 becomes 4 at credit
            // 500 and -1 at 60000. At 0, or when the ball is not of the kind in question, no draw
            // is made, so the order of the conditions matters.
            int32_t f = SlotConf::removeFactorPrizeExtra[count - 31];
            if (credit <= 999) {
                f += 3;
            } else if (credit >= 50001) {
                f -= 2;
            }
            uint32_t offset = 0;
            if (f < 0) {
                if (hasPrize && static_cast<int32_t>(Below(draws, 100)) < -f) {
                    offset = 5;
                }
            } else if (f >= 1 && !hasPrize && static_cast<int32_t>(Below(draws, 100)) < f) {
                offset = 11;
            }
            if (offset != 0) {
                // The index pos + 11 must stay below 60, which holds up to count 49. The
                // replacement is evaluated but not tested again.
                std::swap(order[pos], order[pos + offset]);
                next = Evaluate<Open>(marks | kBits[order[pos]]);
            }
            marks |= kBits[order[pos]];
            ++t.extraBought;
            AddCredit(credit, -static_cast<int64_t>(extraPrice));
            t.creditIn += extraPrice;
            // Up to 39 balls the hand stays open; from 40 on it needs at least one good pattern of
            // kind 0, and it ends at BallsMax in any case.
            open = count < SlotConf::BallsMax && (count < 40 || Count(next.goodKinds, 0) != 0);
            counted.Add(next.paidKinds, t.prizeCount);
            const uint32_t nextPrize = next.prize * static_cast<uint32_t>(bet);
            const size_t ball = count - 31;
            ++t.ballBought[ball];
            t.ballFree[ball] += extraPrice == 0 ? 1 : 0;
            t.ballPaid[ball] += extraPrice;
            // An evaluation gives the prize of all marks so far, so the ball's own share is the
            // difference from the one before.
            t.ballWon[ball] += static_cast<int64_t>(nextPrize) - prize;
            extraPrice = Price(static_cast<int>(count), next.goodKinds, hands, bet);
            prize = nextPrize;
            paidKinds = next.paidKinds;
        }
        // Credited once, at the close; the jackpot was added earlier, so the hand's out below
        // holds both.
        AddCredit(credit, prize);
        t.creditOut += prize;

        // The hand's figures.
        const int64_t in = t.creditIn - handIn;
        const int64_t out = t.creditOut - handOut;
        const int64_t net = out - in;
        // The cast comes first so that the multiplication itself is done in SimWide.
        t.sumNetSquares += static_cast<SimWide>(net) * net;
        t.handsPaid += out > 0 ? 1 : 0;
        t.largestWin = std::max(t.largestWin, out);
        // Measured against the price of the hand alone, without what the extra balls cost.
        const size_t band = WinBand(out, price);
        ++t.bandHands[band];
        t.bandCredits[band] += out;
        // Until the loop ends, kindCredits holds numbers of patterns, not credits.
        paid.Add(paidKinds, t.kindCredits);
        present.Add(KindsPresent(paidKinds), t.kindHands);
        t.thirtyBallCredits += thirtyPrize;
        t.extraBallCredits += static_cast<int64_t>(prize) - thirtyPrize;
        ++t.balanceHands[balanceBand];
        t.balanceIn[balanceBand] += in;
        t.balanceOut[balanceBand] += out;
        if (hands - batchStart >= options.chunkHands) {
            t.AddBatch(t.creditOut - batchOut, t.creditIn - batchIn);
            batchStart = hands;
            batchOut = t.creditOut;
            batchIn = t.creditIn;
        }
    }
    // The last batch may be shorter than chunkHands; nothing is added when the hands divide
    // evenly.
    if (hands != batchStart) {
        t.AddBatch(t.creditOut - batchOut, t.creditIn - batchIn);
    }
    // The flushes must come before the multiplication below, or the pending patterns would be
    // added as if they were credits.
    counted.Flush(t.prizeCount);
    paid.Flush(t.kindCredits);
    present.Flush(t.kindHands);
    // Paid patterns to credits: each kind pays its prize at the bet.
    for (size_t k = 0; k < t.kindCredits.size(); ++k) {
        t.kindCredits[k] *= static_cast<int64_t>(SlotConf::prizeTable[k]) * bet;
    }
    t.hands = hands;
    t.endBalances = credit;
    return t;
}

SimTotals RunCards(const SimOptions& options) {
    // Makes the card count a template argument, so the loops over cards have a fixed length. Any
    // value other than 1 to 3 runs four cards.
    switch (options.cards) {
        case 1:
            return Run<1>(options);
        case 2:
            return Run<2>(options);
        case 3:
            return Run<3>(options);
        default:
            return Run<4>(options);
    }
}

}  // namespace

SimTotals FusedRun(const SimOptions& options) {
    return RunCards(options);
}

}  // namespace bingo
