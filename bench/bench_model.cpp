#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/HandKernel.h"
#include "model/Slot.h"
#include "platform/DebugLog.h"
#include "platform/FilePreferenceStore.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/XoshiroRandom.h"

namespace {

using bingo::Slot;

/// The services of a bulk run: seeded generator, memory store, silent log.
struct BenchServices {
    bingo::XoshiroRandom random{20240611};
    bingo::MemoryPreferenceStore store;
    bingo::ManualClock clock{1700000000};
    bingo::NullLog log;

    bingo::Services Get() { return {&random, &store, &clock, &log}; }
};

// One simulator hand: four cards at bet 1, the extra phase closed at once.
void BM_Hand(benchmark::State& state) {
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    for (auto _ : state) {
        if (slot.data.credit < 10000) {
            slot.data.credit += 10000;
        }
        slot.Play();
        if (slot.data.state == bingo::SlotState::EXTRA) {
            slot.StopExtra();
        }
        benchmark::DoNotOptimize(slot.data.credit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Hand);

// One evaluation of the thirty balls with the extra switch on.
void BM_Evaluate30(benchmark::State& state) {
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    slot.Play();
    for (auto _ : state) {
        bingo::SlotResult result = slot.CheckPrizes(slot.MarkBalls(30), true, true);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Evaluate30);

// The hand's own marking and evaluation of thirty balls, four cards, on each instruction set
// the processor runs, over the ball orders of 16 real hands (the table rows they read stay in
// the first-level cache) or of 4096 (as in a run).
void BM_HandEvaluation(benchmark::State& state) {
    const auto level = static_cast<bingo::SimdLevel>(state.range(0));
    if (level > bingo::SupportedSimdLevel()) {
        state.SkipWithError("not supported here");
        return;
    }
    BenchServices services;
    Slot slot(services.Get());
    slot.Init();
    slot.SetSimulator(true);
    std::vector<std::array<uint8_t, 60>> orders;
    for (int i = 0; i < 4096; ++i) {
        slot.data.credit = 100000;
        slot.Play();
        slot.StopExtra();
        orders.push_back(slot.data.balls);
    }
    const bingo::HandKernel& kernel = bingo::HandKernel::For(level);
    const bingo::BallPlaces places(slot.cardReference);
    bingo::SlotResult result;
    size_t i = 0;
    const size_t kMask = static_cast<size_t>(state.range(1)) - 1;
    for (auto _ : state) {
        const uint64_t marks = kernel.mark(orders[i++ & kMask], 30, places);
        benchmark::DoNotOptimize(kernel.evaluate(marks, 4, 1, true, true, result));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(bingo::SimdLevelName(level)));
}
BENCHMARK(BM_HandEvaluation)->ArgsProduct({{0, 1, 2}, {16, 4096}});

// The ball shuffle of a hand on the default generator, on each instruction set. Back to back,
// the vector levels' draws read words that the last call has only just stored, so this is a
// little dearer than their shuffle inside a hand.
void BM_HandShuffle(benchmark::State& state) {
    const auto level = static_cast<bingo::SimdLevel>(state.range(0));
    if (level > bingo::SupportedSimdLevel()) {
        state.SkipWithError("not supported here");
        return;
    }
    const bingo::HandKernel& kernel = bingo::HandKernel::For(level);
    bingo::XoshiroRandom random(20240611);
    std::array<uint8_t, 60> balls{};
    for (int i = 0; i < 60; ++i) {
        balls[i] = static_cast<uint8_t>(i + 1);
    }
    for (auto _ : state) {
        kernel.shuffle(balls, random);
        benchmark::DoNotOptimize(balls);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(bingo::SimdLevelName(level)));
}
BENCHMARK(BM_HandShuffle)->DenseRange(0, 2);

// The sixty draws of one ball shuffle through the random source's virtual call, as the
// shuffle makes them for a source other than the default generator.
void BM_ShuffleDraws(benchmark::State& state) {
    bingo::XoshiroRandom generator(20240611);
    bingo::RandomSource& random = generator;
    std::array<uint8_t, 60> balls{};
    for (auto _ : state) {
        for (int k = 0; k < 60; ++k) {
            std::swap(balls[k], balls[random.Range(0, 60)]);
        }
        benchmark::DoNotOptimize(balls);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleDraws);

}  // namespace

/// The store of earlier builds' saves: only the balance, the top-up time and the jackpot reach
/// the file, and a save that changes none of them writes nothing.
class ThreeKeys final : public bingo::PreferenceStore {
public:
    explicit ThreeKeys(bingo::PreferenceStore& file) : file_(file) {}
    int32_t GetInt(const std::string& key, int32_t fallback) override {
        return file_.GetInt(key, fallback);
    }
    void SetInt(const std::string& key, int32_t value) override { file_.SetInt(key, value); }
    void SetInts(std::span<const bingo::PreferenceEntry> entries) override {
        std::vector<bingo::PreferenceEntry> kept;
        for (const bingo::PreferenceEntry& e : entries) {
            if (!e.key.starts_with("SLOT")) {
                kept.push_back(e);
            }
        }
        file_.SetInts(kept);
    }

private:
    bingo::PreferenceStore& file_;
};

// One hand as a player plays it, saved to a real preference file (flushed to the disk of the
// temporary folder): the stake, extra balls up to the 36th while they cost at most 5 credits,
// then the close. Arg 0: the three keys of earlier builds; 1: with the hand, the cards and the
// random state kept as well. writes/hand counts the files put in place.
void BM_SavedHand(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("bench-saves-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    bingo::NullLog log;
    bingo::FilePreferenceStore::Opened opened =
        bingo::FilePreferenceStore::Open((folder / "preferences.txt").string(), log);
    if (opened.store == nullptr) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    const std::string path = opened.store->Path();
    ThreeKeys three(*opened.store);
    BenchServices services;
    bingo::Services s = services.Get();
    s.store =
        state.range(0) == 0 ? static_cast<bingo::PreferenceStore*>(&three) : opened.store.get();
    Slot slot(s);
    slot.Init();
    const auto inode = [&path] {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    int64_t writes = 0;
    int64_t hands = 0;
    for (auto _ : state) {
        if (slot.data.credit < 1000) {
            slot.AddRewardCredit();
        }
        ino_t last = inode();
        const auto count = [&] {
            const ino_t now = inode();
            writes += now != last ? 1 : 0;
            last = now;
        };
        slot.Play();
        count();
        while (slot.data.state == bingo::SlotState::EXTRA && slot.data.ballCount < 36 &&
               slot.extraPrice <= 5 && slot.BuyExtra() == 0) {
            count();
        }
        if (slot.data.state == bingo::SlotState::EXTRA) {
            slot.StopExtra();
            count();
        }
        ++hands;
    }
    state.counters["writes/hand"] = static_cast<double>(writes) / static_cast<double>(hands);
    state.counters["bytes"] = static_cast<double>(fs::file_size(path));
    state.SetItemsProcessed(state.iterations());
    opened.store.reset();
    fs::remove_all(folder);
}
BENCHMARK(BM_SavedHand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
