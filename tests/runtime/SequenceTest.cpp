/*
 * Checks coroutines that a Stage drives frame by frame. A test builds a Sequence and hands it to
 * Start, which runs it up to its first real wait; calls to Frame then let it go on. The coroutines
 * write frame numbers or words into vectors owned by the test, so the expected vectors state in
 * which frame and in which order the steps ran. The handle from Start serves to ask whether a
 * sequence still runs, to stop it or to wait for its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ScreenObject.h"
#include "runtime/Sequence.h"
#include "runtime/Stage.h"

namespace bingo {
namespace {

// Each step writes the frame it ran in.
Sequence Steps(Stage& stage, std::vector<uint64_t>& frames, float wait, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(stage.FrameCount());
        co_await Wait(wait);
    }
    // Written after the last wait, so `count` waits give count + 1 entries, and a missing last
    // entry means the coroutine has not reached its end.
    frames.push_back(stage.FrameCount());
}

Sequence Frames(Stage& stage, std::vector<uint64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(stage.FrameCount());
        co_await NextFrame();
    }
    frames.push_back(stage.FrameCount());
}

void RunFrames(Stage& stage, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        stage.Frame(dt);
    }
}

TEST(Sequence, IsCreatedUnstartedAndRunsItsFirstStepWhenStarted) {
    Stage stage;
    std::vector<uint64_t> frames;
    Sequence seq = Steps(stage, frames, 1.0f, 1);
    RunFrames(stage, 2, 1.0f);
    EXPECT_TRUE(frames.empty());
    // Two frames have passed, so the first step reads 2 while Start is still running; frame 3 then
    // uses up the whole second of waiting.
    SequenceHandle handle = stage.Start(std::move(seq));
    EXPECT_EQ(frames, (std::vector<uint64_t>{2}));
    EXPECT_TRUE(stage.IsRunning(handle));
    stage.Frame(1.0f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{2, 3}));
    EXPECT_FALSE(stage.IsRunning(handle));
}

TEST(Sequence, DroppedUnstartedNeverRuns) {
    Stage stage;
    std::vector<uint64_t> frames;
    { Sequence seq = Steps(stage, frames, 0.1f, 1); }
    stage.Frame(0.1f);
    EXPECT_TRUE(frames.empty());
}

struct WaitCase {
    const char* name;
    float dt;
    float wait;
    std::vector<uint64_t> frames;  // frames the three steps ran in; started before frame 1
};

class WaitTiming : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitTiming, WaitsAccumulateFrameTimeAcrossFrames) {
    const WaitCase& c = GetParam();
    Stage stage;
    std::vector<uint64_t> frames;
    stage.Start(Steps(stage, frames, c.wait, 2));
    // The slowest case that finishes, SixtyHertz, needs 60 frames; the other ten would reveal a
    // step too many.
    RunFrames(stage, 70, c.dt);
    EXPECT_EQ(frames, c.frames);
}

// Time left over from one wait is not credited to the next. With 0.016 s frames a 0.1 s wait ends
// in the 7th frame (6 give 0.096, 7 give 0.112) and the second wait counts from zero again, ending
// in frame 14; carrying the 0.012 over would end it in frame 13. SixtyHertz expects exactly 30
// frames for half a second, so rounding in the added sixtieths must not cost another frame.
// GoogleTest needs the names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Timings, WaitTiming,
    ::testing::Values(WaitCase{"WholeFrames", 0.1f, 0.3f, {0, 3, 6}},
                      WaitCase{"PartFrameRoundsUp", 0.25f, 0.3f, {0, 2, 4}},
                      WaitCase{"LongFrameEndsAShortWait", 1.0f, 0.3f, {0, 1, 2}},
                      WaitCase{"ZeroWaitsOneFrame", 0.1f, 0.0f, {0, 1, 2}},
                      WaitCase{"SixtyHertz", 1.0f / 60.0f, 0.5f, {0, 30, 60}},
                      WaitCase{"Jittery", 0.016f, 0.1f, {0, 7, 14}},
                      WaitCase{"NoFrameTimeNoProgress", 0.0f, 0.1f, {0}}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST(Sequence, NextFrameResumesInEachFollowingFrame) {
    Stage stage;
    std::vector<uint64_t> frames;
    RunFrames(stage, 4, 0.5f);
    // Started after frame 4, so the first entry is 4 and the three waits end in frames 5, 6 and 7.
    stage.Start(Frames(stage, frames, 3));
    RunFrames(stage, 5, 0.5f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{4, 5, 6, 7}));
}

TEST(Sequence, VariableFrameTimesAddUp) {
    Stage stage;
    std::vector<uint64_t> frames;
    stage.Start(Steps(stage, frames, 1.0f, 1));
    // The first five times add up to 1.0 and end the wait in frame 5; the sixth shows that nothing
    // follows.
    for (float dt : {0.3f, 0.2f, 0.4f, 0.05f, 0.05f, 0.5f}) {
        stage.Frame(dt);
    }
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 5}));
}

// Counts its destructions, to see that a stopped sequence frees its frame.
struct Probe {
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

Sequence Guarded(std::vector<std::string>& log, int* destroyed) {
    // Lives in the coroutine's frame across the wait, so it is destroyed with that frame even if
    // the body never gets to its end. It is built in place: a temporary copy would add a
    // destruction to the count.
    Probe probe{destroyed};
    log.push_back("first");
    co_await Wait(1.0f);
    log.push_back("second");
}

TEST(Sequence, StoppedFromOutsideNeverResumesAndIsFreed) {
    Stage stage;
    std::vector<std::string> log;
    int destroyed = 0;
    SequenceHandle handle = stage.Start(Guarded(log, &destroyed));
    // Half of the one second wait, so the sequence is suspended in the middle of it when Stop
    // comes. The three seconds run afterwards would have ended the wait.
    stage.Frame(0.5f);
    stage.Stop(handle);
    EXPECT_FALSE(stage.IsRunning(handle));
    EXPECT_EQ(destroyed, 1);
    RunFrames(stage, 3, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    stage.Stop(handle);  // stopping again, or an unknown handle, does nothing
    stage.Stop(SequenceHandle{});
    EXPECT_EQ(destroyed, 1);
}

Sequence StopsItself(Stage& stage, SequenceHandle* self, std::vector<std::string>& log) {
    log.push_back("step");
    // Start runs the first step before it returns, so `*self` is not yet assigned up to here.
    // Waiting a frame lets the caller store the handle first.
    co_await NextFrame();
    log.push_back("stopping");
    // The body is running at this point, and a coroutine may be destroyed only while suspended.
    // Stop must therefore let it go on to the next co_await, from which it is not resumed.
    stage.Stop(*self);
    co_await NextFrame();
    log.push_back("after stop");
}

TEST(Sequence, CanStopItselfFromInside) {
    Stage stage;
    std::vector<std::string> log;
    SequenceHandle self;
    self = stage.Start(StopsItself(stage, &self, log));
    RunFrames(stage, 3, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"step", "stopping"}));
    EXPECT_FALSE(stage.IsRunning(self));
}

// The name is taken by value because it is read again after each wait: the copy lives in the
// coroutine's frame, while a reference to the caller's temporary string would dangle after the
// first suspension.
Sequence Named(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name);
        co_await NextFrame();
    }
}

Sequence Starter(Stage& stage, std::vector<std::string>& log, SequenceHandle* victim) {
    co_await NextFrame();
    log.push_back("starter");
    // The victim was started later, so its turn in this frame is still to come and must be skipped
    // although the frame is already under way.
    stage.Stop(*victim);
    stage.Start(Named(log, "child", 2));
    log.push_back("starter again");
}

TEST(Sequence, ResumedInStartOrderAndStartedOnesRunAtOnceButWaitForNextFrame) {
    Stage stage;
    std::vector<std::string> log;
    SequenceHandle victim;
    stage.Start(Named(log, "a", 3));
    stage.Start(Starter(stage, log, &victim));
    victim = stage.Start(Named(log, "victim", 3));
    // Drops the \"a\" and \"victim\" written by the first steps inside Start, leaving just what
    // the frames add.
    log.clear();
    stage.Frame(0.1f);
    // The child's first step runs inside the starter's step; the stopped victim skips.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "starter", "child", "starter again"}));
    log.clear();
    stage.Frame(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "child"}));
    EXPECT_FALSE(stage.IsRunning(victim));
}

class TickStarter : public ScreenObject {
public:
    std::vector<uint64_t>* frames = nullptr;
    bool started = false;
    void Tick(float) override {
        // Tick runs in each frame, so the flag keeps this to one sequence per object.
        if (!started) {
            started = true;
            StartSequence(Frames(*GetStage(), *frames, 1));
        }
    }
};

// The tick of frame 1 comes before the sequences' turn in that frame, so a sequence started there
// could be resumed at once and give {1, 1}. The expected {1, 2} rules that out.
TEST(Sequence, StartedInATickResumesInTheNextFrameNotTheSameOne) {
    Stage stage;
    std::vector<uint64_t> frames;
    stage.Root().AddChild().AddObject<TickStarter>().frames = &frames;
    RunFrames(stage, 3, 0.1f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

// A flag that a screen object's tick raises in a chosen frame, as the views do.
class FlagRaiser : public ScreenObject {
public:
    uint64_t raiseIn = 0;
    bool flag = false;
    // The flag stays up once raised, which lets a second wait started after frame 6 find its
    // condition already true.
    void Tick(float) override { flag = flag || GetStage()->FrameCount() == raiseIn; }
};

Sequence AwaitFlag(Stage& stage, const bool& flag, std::vector<uint64_t>& frames) {
    frames.push_back(stage.FrameCount());
    // The lambda refers to the caller's flag and not to a copy, so it sees the later change; the
    // flag has to outlive the wait.
    co_await WaitUntil([&flag] { return flag; });
    frames.push_back(stage.FrameCount());
}

TEST(Sequence, WaitUntilResumesInTheFrameItsConditionHoldsAfterTheTicks) {
    Stage stage;
    auto& raiser = stage.Root().AddChild().AddObject<FlagRaiser>();
    raiser.raiseIn = 4;
    std::vector<uint64_t> frames;
    stage.Start(AwaitFlag(stage, raiser.flag, frames));
    // The flag goes up in the ticks of frame 4 and the sequences have their turn after them, so
    // the wait ends in frame 4 and not in 5.
    RunFrames(stage, 6, 0.1f);
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 4}));

    // A condition that already holds does not wait at all.
    frames.clear();
    stage.Start(AwaitFlag(stage, raiser.flag, frames));
    EXPECT_EQ(frames, (std::vector<uint64_t>{6, 6}));
}

TEST(Sequence, WaitUntilAsksOnlyAtTheSequencesTurnOncePerFrame) {
    Stage stage;
    int32_t asked = 0;
    bool flag = false;
    // Takes what it needs as parameters, since a lambda's captures stay in the closure object and
    // are not copied into the coroutine's frame.
    auto counted = [](Stage&, int32_t& asks, bool& f) -> Sequence {
        co_await WaitUntil([&asks, &f] {
            ++asks;
            return f;
        });
    };
    const SequenceHandle handle = stage.Start(counted(stage, asked, flag));
    EXPECT_EQ(asked, 1);  // once on the way in
    RunFrames(stage, 5, 0.1f);
    // One question on the way in plus one in each of five frames.
    EXPECT_EQ(asked, 6);
    flag = true;  // raised and lowered between frames: never seen
    flag = false;
    stage.Frame(0.1f);
    EXPECT_TRUE(stage.IsRunning(handle));
    flag = true;
    stage.Frame(0.1f);
    EXPECT_FALSE(stage.IsRunning(handle));
}

Sequence AwaitEnd(Stage& stage, const SequenceHandle& other, std::vector<uint64_t>& frames) {
    co_await Finished(other);
    frames.push_back(stage.FrameCount());
}

TEST(Sequence, FinishedWaitsForAnotherSequencesEnd) {
    Stage stage;
    std::vector<uint64_t> steps;
    std::vector<uint64_t> ended;
    // Started first, so its end in frame 3 is seen by the waiter in the same frame.
    const SequenceHandle counter = stage.Start(Steps(stage, steps, 0.1f, 3));
    stage.Start(AwaitEnd(stage, counter, ended));
    RunFrames(stage, 5, 0.1f);
    EXPECT_EQ(steps, (std::vector<uint64_t>{0, 1, 2, 3}));
    EXPECT_EQ(ended, (std::vector<uint64_t>{3}));

    // An ended sequence, or none at all, holds nothing up.
    stage.Start(AwaitEnd(stage, counter, ended));
    stage.Start(AwaitEnd(stage, SequenceHandle{}, ended));
    EXPECT_EQ(ended, (std::vector<uint64_t>{3, 5, 5}));

    // Stopping the awaited sequence ends the wait as well.
    const SequenceHandle endless = stage.Start(Steps(stage, steps, 100.0f, 1));
    stage.Start(AwaitEnd(stage, endless, ended));
    stage.Frame(0.1f);
    // Stopped between frames 6 and 7. The waiter is not resumed from within Stop but at its next
    // turn, hence the 7.
    stage.Stop(endless);
    stage.Frame(0.1f);
    EXPECT_EQ(ended, (std::vector<uint64_t>{3, 5, 5, 7}));
}

// The element was never added to a stage, so StartSequence has nothing to run the coroutine on. It
// must report that with a result that tests false and leave the body unrun. The stage here serves
// only as an argument of the coroutine.
TEST(Sequence, ScreenObjectOutsideAStageCannotStartOne) {
    Element loose;
    auto& starter = loose.AddObject<TickStarter>();
    std::vector<uint64_t> frames;
    Stage stage;
    EXPECT_FALSE(starter.StartSequence(Frames(stage, frames, 1)));
    EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace bingo
