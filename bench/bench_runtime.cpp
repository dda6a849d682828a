// One frame of a busy screen in the headless runtime, and its memory over a long run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

// Moves its element round a small circle, as the balls and blinking views do.
class Mover : public ScreenObject {
public:
    void Tick(float dt) override {
        phase_ += dt;
        Element& e = GetElement();
        e.SetPosition(baseX_ + 20.0f * std::cos(phase_), baseY_ + 20.0f * std::sin(phase_),
                      e.position.z);
        e.SetRotation(e.rotation + 90.0f * dt);
    }
    void OnCreate() override {
        baseX_ = GetElement().position.x;
        baseY_ = GetElement().position.y;
    }

private:
    float phase_ = 0.0f;
    float baseX_ = 0.0f;
    float baseY_ = 0.0f;
};

Sequence Counter(Element& label) {
    for (int i = 0;; ++i) {
        label.text->text[0] = static_cast<char>('0' + i % 10);
        co_await Wait(0.05f);
    }
}

// 600 elements under 20 panels: images and texts alternating, every third one moving.
void BuildScreen(HeadlessRuntime& rt) {
    rt.Sprites().SetEveryNameExists(true);
    const Sprite cell = rt.Sprites().Load("cell");
    Element& screen = rt.Root().AddChild("screen");
    int made = 1;
    for (int p = 0; made < 600; ++p) {
        Element& panel = screen.AddChild("panel");
        panel.SetPosition(static_cast<float>(p % 5) * 380.0f - 760.0f,
                          static_cast<float>(p / 5) * 250.0f - 375.0f);
        ++made;
        for (int i = 0; i < 29 && made < 600; ++i, ++made) {
            Element& e = panel.AddChild();
            e.SetPosition(static_cast<float>(i % 6) * 60.0f - 150.0f,
                          static_cast<float>(i / 6) * 45.0f - 90.0f);
            e.SetSize(56, 40);
            if (made % 2 == 0) {
                e.image = Image{cell, Color{1, 1, 1, 1}};
                e.button = Button{made % 4 == 0, [] {}};
            } else {
                e.text = Text{std::to_string(made % 90 + 1), 28, Color{0, 0, 0, 1}, {}};
                e.shadow = Effect{};
            }
            if (made % 3 == 0) {
                e.AddObject<Mover>();
            }
        }
    }
    Element& label = *screen.Child(0)->Child(1);
    label.text = Text{"0", 28, {}, {}};
    rt.GetStage().Start(Counter(label));
}

void BM_Frame600Elements(benchmark::State& state) {
    HeadlessRuntime rt;
    BuildScreen(rt);
    rt.Step(10);  // creation hooks and first-frame growth out of the way
    for (auto _ : state) {
        rt.Step();
    }
    state.counters["images"] = rt.Painter().ImageCount();
    state.counters["texts"] = rt.Painter().TextCount();
}
BENCHMARK(BM_Frame600Elements)->Unit(benchmark::kMicrosecond);

// 100000 frames after warm-up: the allocations they make (0 means memory stays flat).
void BM_HundredThousandFrames(benchmark::State& state) {
    HeadlessRuntime rt;
    BuildScreen(rt);
    rt.Step(10);
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = AllocationCount();
        rt.Step(100000);
        allocations = AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_HundredThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace bingo

BENCHMARK_MAIN();
