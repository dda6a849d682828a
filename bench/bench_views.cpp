// The play screen's views ticking together in the headless runtime: 45 rolling and settling
// balls alone, then with the four cards, the pattern panel and the big display, each busy
// with its blink or animation. Counts heap allocations in the measured frames.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "layout/BallLayout.h"
#include "layout/CardLayout.h"
#include "layout/DisplayLayout.h"
#include "layout/PanelLayout.h"
#include "model/Slot.h"
#include "play/BigDisplayCtrl.h"
#include "play/BingoBall.h"
#include "play/BingoCard.h"
#include "play/MiniCtrl.h"
#include "play/PlayTracks.h"
#include "play/ResourcesCtrl.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

constexpr int32_t kBallCount = 45;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBallSpeed = 1700.0f;  // the start-up speed step
constexpr float kExtraSpeed = 4500.0f;

// The play screen as the controller would assemble it, without the controller: the views
// are initialised by hand and kept busy.
class PlayScreen {
public:
    explicit PlayScreen(bool withOtherViews) : slot_(Services{}) {
        rt_.Sprites().SetEveryNameExists(true);
        resources_.LoadAll(rt_.Catalog());
        Element& root = rt_.Root();
        if (withOtherViews) {
            BuildOtherViews(root);
        }
        Element& holder = BuildBallHolder(root, rt_.Catalog());
        balls_[0] = holder.Child(0)->FindObject<BingoBall>();
        for (int32_t k = 1; k < kBallCount; ++k) {
            Element& copy = holder.Child(0)->CloneInto(holder);
            copy.SetPosition(kBallRestX, kBallRestY);
            balls_[static_cast<size_t>(k)] = copy.FindObject<BingoBall>();
        }
        for (int32_t k = 0; k < kBallCount; ++k) {
            Start(k);
        }
    }

    // One frame, then every ball that has come to rest starts again, so that the screen
    // always holds a mix of rolling and settling balls.
    void Frame() {
        rt_.Step();
        for (int32_t k = 0; k < kBallCount; ++k) {
            if (!balls_[static_cast<size_t>(k)]->moving) {
                Start(k);
            }
        }
    }

    HeadlessRuntime& Runtime() { return rt_; }
    int64_t Arrivals() const { return arrivals_; }

private:
    // Track and stopping distance of ball k as a hand lays them out; the five balls past
    // the extra-ball places share the lowest row's last places.
    void Start(int32_t k) {
        BingoBall& ball = *balls_[static_cast<size_t>(k)];
        const float kf = static_cast<float>(k);
        if (k < 30) {
            const std::array<float, 3> first{1560.0f, 2302.0f, 3043.0f};
            ball.Init(tracks_[static_cast<size_t>(k / 10)],
                      first[static_cast<size_t>(k / 10)] - 83.0f * kf, kBallSpeed, 0.0f, 0.0f);
        } else if (k < 40) {
            const float base = k < 35 ? 3371.0f : 3357.0f;
            ball.Init(tracks_[3], base - 83.0f * kf, kExtraSpeed, 45.0f, 194.0f);
        } else {
            ball.Init(tracks_[0], 1560.0f - 83.0f * static_cast<float>(k - 40), kBallSpeed, 0.0f,
                      0.0f);
        }
        ball.SetOnBallStop([this] { ++arrivals_; });
    }

    void BuildOtherViews(Element& root) {
        slot_.data.bet = 3;
        slot_.data.cardOpen = 4;
        Element& cards = BuildCardHolder(root, rt_.Catalog());
        std::array<uint8_t, BingoCard::kCellCount> numbers{};
        std::array<uint32_t, BingoCard::kCellCount> extraWin{};
        for (int32_t i = 0; i < 4; ++i) {
            BingoCard& card = *cards.Child(i)->FindObject<BingoCard>();
            for (int32_t c = 0; c < BingoCard::kCellCount; ++c) {
                numbers[static_cast<size_t>(c)] =
                    static_cast<uint8_t>(18 * (c % 5) + c / 5 + 1 + i * 4);
                extraWin[static_cast<size_t>(c)] = static_cast<uint32_t>(c * 10);
            }
            card.Init(resources_, i);
            card.ResetCard(numbers, 3, true);
            // Two cards blink their good cells, two the red blink of the extra phase.
            const bool extra = i >= 2;
            card.SetMask(0x01F3u, (1u << 2) | (1u << 3), 1u << 18, (1u << 17) | (1u << 14), 30,
                         extra ? &extraWin : nullptr);
        }
        MiniCtrl& mini = BuildPatternPanel(root, rt_.Catalog());
        mini.Init(slot_);
        mini.UpdateBet();
        std::array<uint32_t, MiniCtrl::kPrizeCount> good{};
        for (size_t p = 0; p < good.size(); ++p) {
            good[p] = 1u << (p % 15);
        }
        mini.SetGood(good);
        BigDisplayCtrl& display = BuildBigDisplay(root, rt_.Catalog());
        display.Init(resources_);
        display.SetBolin();
    }

    HeadlessRuntime rt_{1920, 1080, kFrame};
    ResourcesCtrl resources_;
    Slot slot_;
    std::array<BingoTrack, kPlayTrackCount> tracks_ = BuildPlayTracks();
    std::array<BingoBall*, kBallCount> balls_{};
    int64_t arrivals_ = 0;
};

void RunFrames(benchmark::State& state, bool withOtherViews) {
    PlayScreen screen(withOtherViews);
    for (int i = 0; i < 600; ++i) {  // creation hooks and every blink state out of the way
        screen.Frame();
    }
    const int64_t before = AllocationCount();
    for (auto _ : state) {
        screen.Frame();
    }
    const int64_t allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["arrivals"] = static_cast<double>(screen.Arrivals());
    state.counters["images"] = screen.Runtime().Painter().ImageCount();
    state.counters["texts"] = screen.Runtime().Painter().TextCount();
}

void BM_BallsFrame(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_BallsFrame)->Unit(benchmark::kMicrosecond);

void BM_PlayViewsFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_PlayViewsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bingo

BENCHMARK_MAIN();
