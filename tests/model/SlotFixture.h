#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/Slot.h"
#include "platform/CapturedLog.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "tests/support/ScriptedRandom.h"

namespace bingo {

/// Reaches the game object's internal steps.
struct SlotProbe {
    static void UpdateCardReference(Slot& slot) { slot.UpdateCardReference(); }
    static void ShuffleBalls(Slot& slot) { slot.ShuffleBalls(); }
    static void PrizeMove(Slot& slot) { slot.PrizeMove(); }
    static void PrizeMove(Slot& slot, int card) { slot.PrizeMove(card); }
    static int RandBit(Slot& slot, uint32_t mask) { return slot.RandBit(mask); }
    static int BitCount(int i) { return Slot::BitCount(i); }
    static void Evaluate(const Slot& slot, int count, bool extra, bool canJack, SlotResult& out) {
        slot.Evaluate(count, extra, canJack, out);
    }
    /// Runs the game object's inner loops on another instruction-set level.
    static void UseLevel(Slot& slot, SimdLevel level) { slot.kernel_ = &HandKernel::For(level); }
};

/// A scripted source that also records the range of every draw, so tests can check the
/// order and kind of draws and not only their number.
class RecordingRandom final : public RandomSource {
public:
    int32_t Range(int32_t min, int32_t max) override {
        calls.emplace_back(min, max);
        return script.Range(min, max);
    }
    void Push(const std::vector<int32_t>& values) { script.Push(values); }
    size_t Remaining() const { return script.Remaining(); }

    ScriptedRandom script;
    std::vector<std::pair<int32_t, int32_t>> calls;
};

/// A slot on scripted services with a fixed deal: card n holds 18c + 1 + 3n + row in
/// column c, so every number tells its card and cell.
class SlotTest : public ::testing::Test {
protected:
    static constexpr uint32_t kFull = 0x7FFF;

    /// The number in a cell of the fixed deal.
    static uint8_t Number(int card, int cell) {
        return static_cast<uint8_t>(18 * (cell % 5) + 1 + 3 * card + cell / 5);
    }

    /// The numbers of a card's cells in mask, cell order.
    static std::vector<uint8_t> Numbers(int card, uint32_t mask) {
        std::vector<uint8_t> out;
        for (int cell = 0; cell < 15; ++cell) {
            if ((mask >> cell) & 1u) {
                out.push_back(Number(card, cell));
            }
        }
        return out;
    }

    static std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    /// Inits on all-zero draws, then puts in the fixed deal. Nothing was saved before.
    void InitFixed() {
        random.Push(std::vector<int32_t>(150, 0));
        slot.Init();
        for (int n = 0; n < 4; ++n) {
            for (int cell = 0; cell < 15; ++cell) {
                slot.data.card[n].numbers[cell] = Number(n, cell);
            }
        }
        SlotProbe::UpdateCardReference(slot);
        random.calls.clear();
    }

    /// A ball order: hand at positions 0 on, filler up to 29, extra from 30 on, filler after.
    /// Filler comes from card 3 down to card 0, so closed cards soak up the thirty balls.
    std::array<uint8_t, 60> MakeOrder(const std::vector<uint8_t>& hand,
                                      const std::vector<uint8_t>& extra = {}) const {
        std::vector<bool> used(91, false);
        for (uint8_t v : hand) {
            used[v] = true;
        }
        for (uint8_t v : extra) {
            used[v] = true;
        }
        std::vector<uint8_t> filler;
        for (int n = 3; n >= 0; --n) {
            for (int cell = 0; cell < 15; ++cell) {
                if (!used[Number(n, cell)]) {
                    filler.push_back(Number(n, cell));
                }
            }
        }
        std::array<uint8_t, 60> order{};
        size_t pos = 0;
        size_t next = 0;
        for (uint8_t v : hand) {
            order[pos++] = v;
        }
        while (pos < 30) {
            order[pos++] = filler[next++];
        }
        for (uint8_t v : extra) {
            order[pos++] = v;
        }
        while (pos < 60) {
            order[pos++] = filler[next++];
        }
        return order;
    }

    /// The 60 draws that make the ball shuffle produce target from the current deal.
    std::vector<int32_t> DrawsFor(const std::array<uint8_t, 60>& target) const {
        std::array<uint8_t, 60> list{};
        for (int i = 0; i < 60; ++i) {
            list[i] = slot.data.card[i / 15].numbers[i % 15];
        }
        std::vector<int32_t> draws;
        for (int k = 0; k < 60; ++k) {
            int r = k;
            while (list[r] != target[k]) {
                ++r;
            }
            std::swap(list[k], list[r]);
            draws.push_back(r);
        }
        return draws;
    }

    /// Scripts the next hand's ball shuffle to give this order.
    void ScriptOrder(const std::vector<uint8_t>& hand, const std::vector<uint8_t>& extra = {}) {
        random.Push(DrawsFor(MakeOrder(hand, extra)));
    }

    /// Puts an order straight into the slot, for operations that read it.
    void SetOrder(const std::vector<uint8_t>& hand, const std::vector<uint8_t>& extra = {}) {
        slot.data.balls = MakeOrder(hand, extra);
    }

    /// One evaluation of a card with the given marks.
    SlotResult Evaluate(uint32_t marks, bool extra = true, bool canJack = true, int card = 0) {
        SlotResult result;
        result.cards[card].maskMark = marks;
        return slot.CheckPrizes(result, extra, canJack);
    }

    RecordingRandom random;
    MemoryPreferenceStore store;
    ManualClock clock{1'700'000'000};
    CapturedLog log;
    Slot slot{Services{&random, &store, &clock, &log}};
};

}  // namespace bingo
