/*
 * Checks what a Stage does within one frame, using a HeadlessRuntime whose Step runs frames on the
 * test's own thread. Work comes in from posts, fed input, objects on elements and sequences, and
 * recorders write down when each part had its turn. The order matters to the other tests here:
 * ticks and sequences may change the tree, and drawing has to show the result in the same frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {
namespace {

TEST(Stage, PostFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    HeadlessRuntime rt;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    std::thread sdk([&] {
        for (int i = 0; i < 100; ++i) {
            // `i` is captured by value because the callback runs after the loop, and its thread,
            // have ended.
            rt.GetStage().Post([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
        }
    });
    // Joining before the Step makes sure that the 100 posts are queued, so a single frame has to
    // run them all, in the order they were posted.
    sdk.join();
    EXPECT_TRUE(order.empty());  // nothing runs until a frame does
    rt.Step();
    // Stops the test on a wrong size, as the loop below indexes both vectors up to 99.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
        EXPECT_EQ(ranOn[static_cast<size_t>(i)], mainThread);
    }
}

TEST(Stage, PostsFromManyThreadsWhileFramesRunAreAllDelivered) {
    HeadlessRuntime rt;
    int delivered = 0;  // touched by the main thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                rt.GetStage().Post([&] { ++delivered; });
            }
        });
    }
    // Four threads post 500 callbacks each, 2000 in total. The frame limit ends the loop if a post
    // gets lost, so the test fails instead of hanging.
    while (delivered < 2000 && rt.GetStage().FrameCount() < 1000000) {
        rt.Step();
    }
    for (auto& t : threads) {
        t.join();
    }
    // Picks up what was posted after the loop gave up, and would also expose a callback delivered
    // twice.
    rt.Step();
    EXPECT_EQ(delivered, 2000);
}

// Writes what runs when, to check the order of one frame.
class Recorder : public ScreenObject {
public:
    // Has to be set before the first frame, because both methods use it unchecked. Setting it
    // after AddObject is early enough: OnCreate runs in the frame, not in AddObject.
    std::vector<std::string>* log = nullptr;
    void OnCreate() override { log->push_back("create"); }
    void Tick(float dt) override { log->push_back("tick " + std::to_string(dt)); }
};

class LogPainter : public Painter {
public:
    std::vector<std::string>* log = nullptr;
    // The one drawing call that writes to the log, so a frame gives one \"draw\" however much it
    // paints.
    void BeginFrame(int32_t, int32_t) override { log->push_back("draw"); }
    void DrawImage(const ImageDraw&) override {}
    void DrawText(const TextDraw&) override {}
    void EndFrame() override {}
};

Sequence Logged(std::vector<std::string>& log) {
    for (;;) {
        // Waits before it writes, so Start itself leaves no entry in the log.
        co_await NextFrame();
        log.push_back("sequence");
    }
}

TEST(Stage, OneFrameRunsPostsInputTicksSequencesThenDrawing) {
    HeadlessRuntime rt;
    std::vector<std::string> log;
    LogPainter painter;
    painter.log = &log;
    rt.UsePainter(&painter);
    rt.Root().AddChild().AddObject<Recorder>().log = &log;
    Element& button = rt.Root().AddChild();
    button.button = Button{true, [&] { log.push_back("click"); }};
    // Sequence, post and input are handed over in another order than the frame runs them, so the
    // expected log cannot come from the order of these calls.
    rt.GetStage().Start(Logged(log));
    rt.GetStage().Post([&] { log.push_back("post"); });
    rt.GetStage().Feed(InputEvent::PointerDown(960, 540));
    rt.GetStage().Feed(InputEvent::PointerUp(960, 540));
    // 0.25 is exact in binary and std::to_string prints six decimals, hence \"tick 0.250000\"
    // below.
    rt.SetFrameTime(0.25f);
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"post", "click", "create", "tick 0.250000", "sequence",
                                             "draw"}));
    EXPECT_FLOAT_EQ(rt.GetStage().FrameTime(), 0.25f);
}

// A text that sets itself up when created, as a self-translating label does.
class Translator : public ScreenObject {
public:
    void OnCreate() override { GetElement().text->text = "created"; }
};

// An element shown by a tick or a sequence is created before the frame draws it, never a
// frame later.
TEST(Stage, WhatATickOrASequenceShowsIsCreatedBeforeItIsDrawn) {
    HeadlessRuntime rt;
    rt.Painter().SetRecording(true);
    Element& shownBySequence = rt.Root().AddChild("bySequence");
    Element& shownByTick = rt.Root().AddChild("byTick");
    for (Element* e : {&shownBySequence, &shownByTick}) {
        // \"raw\" is what would be drawn if the element were painted before its OnCreate ran. The
        // text must be set first, since Translator writes into it.
        e->text = Text{"raw", 20.0f, {}, {}};
        e->AddObject<Translator>();
        e->Hide();
    }
    struct Shower : ScreenObject {
        Element* target = nullptr;
        void Tick(float) override { target->Show(); }
    };
    // After the element in tree order, so the frame's own creation pass has passed it.
    rt.Root().AddChild("shower").AddObject<Shower>().target = &shownByTick;
    auto show = [](Element& e) -> Sequence {
        co_await NextFrame();
        e.Show();
    };
    rt.GetStage().Start(show(shownBySequence));
    rt.Step();  // both are shown in this frame, and drawn
    std::vector<std::string> drawn;
    for (const auto& record : rt.Painter().Texts()) {
        drawn.push_back(record.text);
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"created", "created"}));
}

TEST(Stage, StepUntilStopsWhenThePredicateHoldsOrTheBudgetRunsOut) {
    HeadlessRuntime rt;
    rt.SetFrameTime(0.1f);
    bool done = false;
    auto seq = [](bool& flag) -> Sequence {
        co_await Wait(1.0f);
        flag = true;
    };
    rt.GetStage().Start(seq(done));
    // The wait takes ten frames of 0.1 s. A budget of five runs out halfway; the next call needs
    // the other five and counts only its own frames, so it reports 5 and not 10.
    EXPECT_FALSE(rt.StepUntil(5, [&] { return done; }));
    EXPECT_EQ(rt.LastStepCount(), 5);
    EXPECT_TRUE(rt.StepUntil(100, [&] { return done; }));
    EXPECT_EQ(rt.LastStepCount(), 5);
    EXPECT_TRUE(rt.StepUntil(100, [&] { return done; }));  // already true: no frame
    EXPECT_EQ(rt.LastStepCount(), 0);
}

}  // namespace
}  // namespace bingo
