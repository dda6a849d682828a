/*
 * Works out the result of a set of marked cards by brute force and compares two results field by
 * field. PlainEvaluation tests each open card against 19 patterns, keeps those complete or one
 * cell short, and drops a pattern when an earlier, larger one already stands for it.
 * ResultDifference then names the first mismatch, so a failing comparison points at a card, cell
 * or kind.
 */
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "model/SlotConf.h"
#include "model/SlotResult.h"

namespace bingo {

/// The evaluation rule written out plainly, pattern against every earlier pattern, on a fresh
/// record: the yardstick for the game's own table-driven evaluation.
inline SlotResult PlainEvaluation(const std::array<uint32_t, 4>& marks, int open, uint32_t bet,
                                  bool extra, bool canJack) {
    SlotResult r;
    // Marks are copied for all four cards, open or not; the other fields of a closed card keep
    // their initial values.
    for (int n = 0; n < 4; ++n) {
        r.cards[n].maskMark = marks[n];
    }
    for (int i = 0; i < open; ++i) {
        BingoCardResult& c = r.cards[i];
        for (int j = 0; j < 19; ++j) {
            const uint32_t p = SlotConf::prizeMask[j][0];
            const uint32_t k = SlotConf::prizeMask[j][1];
            const uint32_t missing = p & ~c.maskMark;
            // 0 means the pattern is complete, 1 that a single cell is missing; anything further
            // away counts for nothing.
            const int n = std::popcount(missing);
            if (n > 1) {
                continue;
            }
            bool hidden = false;
            for (int q = 0; q < j; ++q) {
                const uint32_t pq = SlotConf::prizeMask[q][0];
                // An earlier pattern hides this one if it contains all its cells and is equally
                // far from complete. Take an earlier 0x7FFF with just cell 7 unmarked: it is one
                // short, so it hides later patterns that also wait for cell 7, but not those
                // already complete, which still pay.
                if ((p & ~pq) == 0 && std::popcount(pq & ~c.maskMark) == n) {
                    hidden = true;
                }
            }
            if (hidden) {
                continue;
            }
            const uint32_t value = SlotConf::prizeTable[k] * bet;
            if (n == 0) {
                c.maskPrize |= p;
                // Two numberings are in use: k is the prize kind and j the pattern. Patterns can
                // share a kind, so this bit may be set once while prizeCount rises several times.
                c.maskPrizeId |= 1u << k;
                c.maskMaskId |= 1u << j;
                c.prize += value;
                r.prizeCount[k] += 1;
                r.maskMaskId |= 1u << j;
            } else {
                c.maskGood |= missing;
                c.maskGoodId |= 1u << k;
                c.maskMaskGoodId |= 1u << j;
                // Merges the missing cells of all open cards for this kind, without telling which
                // card they belong to.
                r.maskPrizeGood[k] |= missing;
                // The good masks above are filled in any case; counts and possible winnings are
                // kept for the extra phase alone.
                if (extra) {
                    r.goodCount[k] += 1;
                    // Exactly one bit is set here, so its position is the cell: 0x0080 gives 7.
                    // Patterns waiting for the same cell add up.
                    c.extraWin[std::countr_zero(missing)] += value;
                    r.goodTotal += value;
                }
            }
        }
        r.prizeTotal += c.prize;
        // Bit 0 is kind 0. The 1 is a mere flag, however many cards have it; no amount is worked
        // out.
        if (canJack && (c.maskPrizeId & 1u) != 0) {
            r.jackpot1 = 1;
        }
    }
    return r;
}

/// The first field in which two records differ, or "" when they are the same.
inline std::string ResultDifference(const SlotResult& want, const SlotResult& got) {
    auto number = [](const char* name, uint32_t w, uint32_t g) {
        return std::string(name) + ": want " + std::to_string(w) + ", got " + std::to_string(g);
    };
    // Closed cards are compared too, so stray values left on them show up as a difference.
    for (int n = 0; n < 4; ++n) {
        const BingoCardResult& w = want.cards[n];
        const BingoCardResult& g = got.cards[n];
        const std::string card = "card " + std::to_string(n) + " ";
        const std::array<std::pair<const char*, std::pair<uint32_t, uint32_t>>, 8> fields = {{
            {"maskGood", {w.maskGood, g.maskGood}},
            {"maskPrize", {w.maskPrize, g.maskPrize}},
            {"maskMark", {w.maskMark, g.maskMark}},
            {"prize", {w.prize, g.prize}},
            {"maskGoodId", {w.maskGoodId, g.maskGoodId}},
            {"maskPrizeId", {w.maskPrizeId, g.maskPrizeId}},
            {"maskMaskId", {w.maskMaskId, g.maskMaskId}},
            {"maskMaskGoodId", {w.maskMaskGoodId, g.maskMaskGoodId}},
        }};
        for (const auto& [name, values] : fields) {
            if (values.first != values.second) {
                return card + number(name, values.first, values.second);
            }
        }
        for (int cell = 0; cell < 15; ++cell) {
            if (w.extraWin[cell] != g.extraWin[cell]) {
                // The temporary name lives until the call ends, and number copies it into its own
                // string.
                return card + number(("extraWin[" + std::to_string(cell) + "]").c_str(),
                                     w.extraWin[cell], g.extraWin[cell]);
            }
        }
    }
    for (int k = 0; k < 12; ++k) {
        const std::string kind = "[" + std::to_string(k) + "]";
        if (want.maskPrizeGood[k] != got.maskPrizeGood[k]) {
            return number(("maskPrizeGood" + kind).c_str(), want.maskPrizeGood[k],
                          got.maskPrizeGood[k]);
        }
        if (want.goodCount[k] != got.goodCount[k]) {
            return number(("goodCount" + kind).c_str(), want.goodCount[k], got.goodCount[k]);
        }
        if (want.prizeCount[k] != got.prizeCount[k]) {
            return number(("prizeCount" + kind).c_str(), want.prizeCount[k], got.prizeCount[k]);
        }
    }
    // Totals come after the cards and kinds, so a wrong card prize is reported by its card first.
    if (want.prizeTotal != got.prizeTotal) {
        return number("prizeTotal", want.prizeTotal, got.prizeTotal);
    }
    if (want.maskMaskId != got.maskMaskId) {
        return number("maskMaskId", want.maskMaskId, got.maskMaskId);
    }
    if (want.goodTotal != got.goodTotal) {
        return number("goodTotal", want.goodTotal, got.goodTotal);
    }
    if (want.jackpot1 != got.jackpot1) {
        return number("jackpot1", want.jackpot1, got.jackpot1);
    }
    // Equal means equal in the fields listed above; a field added to either record goes unnoticed
    // until it is compared here.
    return "";
}

}  // namespace bingo
