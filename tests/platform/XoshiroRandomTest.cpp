#include <gtest/gtest.h>

#include <vector>

#include "platform/XoshiroRandom.h"

namespace bingo {
namespace {

TEST(XoshiroRandom, SplitMix64MatchesReferenceOutputs) {
    uint64_t state = 0;
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(XoshiroRandom::SplitMix64(state), 0x06C45D188009454FULL);
}

TEST(XoshiroRandom, NextMatchesReferenceOutputs) {
    XoshiroRandom random = XoshiroRandom::FromState({1, 2, 3, 4});
    EXPECT_EQ(random.Next(), 11520u);
    EXPECT_EQ(random.Next(), 0u);
    EXPECT_EQ(random.Next(), 1509978240u);
    EXPECT_EQ(random.Next(), 1215971899390074240u);
}

// Golden sequences: a seed must give these on every machine, or saved runs stop repeating.
TEST(XoshiroRandom, SeededSequencesAreFixed) {
    XoshiroRandom raw(12345);
    EXPECT_EQ(raw.Next(), 13720838825685603483ULL);
    EXPECT_EQ(raw.Next(), 2398916695208396998ULL);

    XoshiroRandom balls(12345);
    std::vector<int32_t> drawn;
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(balls.Range(0, 60));
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{44, 7, 57, 2, 33, 0, 9, 17, 23, 54}));

    XoshiroRandom offset(0);
    drawn.clear();
    for (int i = 0; i < 10; ++i) {
        drawn.push_back(offset.Range(-5, 5));
    }
    EXPECT_EQ(drawn, (std::vector<int32_t>{1, 2, -4, -1, 2, 4, -1, 0, 3, 4}));
}

// State {1,2,3,4} yields tiny outputs whose low product falls under the threshold, so these
// draws go through the rejection loop.
TEST(XoshiroRandom, RejectionDrawsFurtherOutputs) {
    XoshiroRandom random = XoshiroRandom::FromState({1, 2, 3, 4});
    EXPECT_EQ(random.Range(0, 60), 3);
    EXPECT_EQ(random.Range(0, 60), 3);
    EXPECT_EQ(random.Range(0, 60), 1);
}

// Words computed ahead, taken in batches, put back, or run by a caller's own loop: the values
// drawn stay those of a generator that never ran ahead.
TEST(XoshiroRandom, WordsComputedAheadComeOutAsWithout) {
    XoshiroRandom plain(20261224);
    XoshiroRandom ahead(20261224);
    int drawn = 0;
    auto expectNext = [&](uint64_t value) {
        ASSERT_EQ(value, plain.Next()) << "value " << drawn;
        ++drawn;
    };
    for (int round = 0; round < 40; ++round) {
        const int n = 1 + (round * 7) % XoshiroRandom::kAheadMax;
        switch (round % 5) {
            case 0:
                ahead.Prepare(n);
                break;
            case 1: {
                const uint64_t* words = ahead.TakeAhead(n);
                for (int i = 0; i < n; ++i) {
                    expectNext(XoshiroRandom::Output(words[i]));
                }
                break;
            }
            case 2:
                ahead.TakeAhead(n);
                ahead.PutBack(n);
                break;
            case 3: {
                XoshiroRandom::Stretch stretch = ahead.BeginAhead(n);
                for (int i = 0; i < stretch.count; ++i) {
                    stretch.words[i] =
                        XoshiroRandom::Step(stretch.s0, stretch.s1, stretch.s2, stretch.s3);
                }
                ahead.EndAhead(stretch);
                break;
            }
            default:
                for (int i = 0; i < round % 4; ++i) {
                    const int32_t value = ahead.Range(0, 100);
                    ASSERT_EQ(value, plain.Range(0, 100));
                }
                break;
        }
        // What a saved state goes on with, whatever waits computed ahead.
        XoshiroRandom resumed = XoshiroRandom::FromState(ahead.State());
        XoshiroRandom rest = plain;
        for (int i = 0; i < XoshiroRandom::kAheadMax + 2; ++i) {
            ASSERT_EQ(resumed.Next(), rest.Next()) << "round " << round << ", value " << i;
        }
        expectNext(ahead.Next());
    }
    // A copy carries what was computed ahead.
    ahead.Prepare(XoshiroRandom::kAheadMax);
    XoshiroRandom copy = ahead;
    XoshiroRandom plainCopy = plain;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(copy.Next(), plainCopy.Next());
    }
    // Set to a state, it drops what it held ahead.
    copy.Prepare(XoshiroRandom::kAheadMax);
    copy.SetState(plainCopy.State());
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(copy.Next(), plainCopy.Next());
    }
}

TEST(XoshiroRandom, StepBackUndoesStep) {
    XoshiroRandom source(7);
    for (int i = 0; i < 1000; ++i) {
        const std::array<uint64_t, 4> before = {source.Next(), source.Next(), source.Next(),
                                                source.Next()};
        std::array<uint64_t, 4> s = before;
        XoshiroRandom::Step(s[0], s[1], s[2], s[3]);
        XoshiroRandom::StepBack(s[0], s[1], s[2], s[3]);
        ASSERT_EQ(s, before) << i;
    }
}

TEST(XoshiroRandom, RangeStaysInBoundsAndCoversThem) {
    XoshiroRandom random(7);
    std::vector<int32_t> seen(15, 0);
    for (int i = 0; i < 15000; ++i) {
        const int32_t v = random.Range(0, 15);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 15);
        ++seen[static_cast<size_t>(v)];
    }
    for (const int32_t count : seen) {
        EXPECT_GT(count, 800);  // about 1000 each
    }
    EXPECT_EQ(random.Range(5, 6), 5);
}

}  // namespace
}  // namespace bingo
