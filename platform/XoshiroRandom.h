#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/RandomSource.h"

namespace bingo {

/// The default generator: xoshiro256** seeded through SplitMix64, with Lemire's bounded
/// integers, so that a seed reproduces a run on any machine. It can run its recurrence ahead
/// of the draws, where that overlaps other work; draws take the words computed ahead first,
/// so every value comes out as it would without.
class XoshiroRandom final : public RandomSource {
public:
    /// Seeded from the system's entropy; Seed() tells which seed was taken.
    XoshiroRandom();
    explicit XoshiroRandom(uint64_t seed);
    /// Starts from the four raw state words (reference vectors, saved states).
    static XoshiroRandom FromState(const std::array<uint64_t, 4>& state);

    // Defined inline: callers holding the concrete type get them without a virtual call.
    int32_t Range(int32_t min, int32_t max) override;

    /// The next raw 64-bit output.
    uint64_t Next();

    /// The most words the generator holds ahead.
    static constexpr int kAheadMax = 64;
    /// Runs the recurrence ahead until count words (at most kAheadMax) wait.
    void Prepare(int count);
    /// The words behind the next count outputs (at most kAheadMax), prepared if need be and
    /// taken as count calls of Next() would take them. Valid until the next call.
    const uint64_t* TakeAhead(int count);
    /// Puts back the last count words taken, when nothing was drawn since.
    void PutBack(int count);
    /// Words computed ahead that wait to be drawn.
    int Waiting() const { return aheadEnd_ - aheadPos_; }

    /// The recurrence handed to a caller's own loop, so that it overlaps the caller's work:
    /// run Step on the four state words count times, storing the i-th result at words[i],
    /// then give the stretch back to EndAhead. With no words waiting, a stretch of none lends
    /// the state to a caller that makes its own draws (Step, then Output of its word).
    struct Stretch {
        uint64_t s0, s1, s2, s3;
        uint64_t* words;
        int count;
    };
    /// The stretch that brings the words waiting up to count (at most kAheadMax).
    Stretch BeginAhead(int count);
    void EndAhead(const Stretch& stretch);
    /// One step of the recurrence; returns the word behind the output.
    static uint64_t Step(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3);
    /// The output of the word behind it.
    static constexpr uint64_t Output(uint64_t word) { return Rotl(word * 5, 7) * 9; }

    uint64_t Seed() const { return seed_; }

    /// The four state words behind the next output, as though nothing had been computed
    /// ahead: a generator made FromState of them draws what this one draws from here on.
    std::array<uint64_t, 4> State() const;
    /// Goes on from state, as one made FromState(state) would; what was computed ahead goes.
    void SetState(const std::array<uint64_t, 4>& state);
    /// One step of the recurrence undone: the state words before Step.
    static void StepBack(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3);

    /// A 64-bit seed from the system's entropy source.
    static uint64_t EntropySeed();

    /// One SplitMix64 step: advances state and returns the output.
    static uint64_t SplitMix64(uint64_t& state);

private:
    static constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<uint64_t, 4> s_{};
    uint64_t seed_ = 0;
    /// Words computed ahead: those from aheadPos_ to aheadEnd_ wait to be drawn.
    std::array<uint64_t, kAheadMax> ahead_{};
    int32_t aheadPos_ = 0;
    int32_t aheadEnd_ = 0;
};

inline uint64_t XoshiroRandom::Step(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3) {
    const uint64_t word = s1;
    const uint64_t t = s1 << 17;
    s2 ^= s0;
    s3 ^= s1;
    s1 ^= s2;
    s0 ^= s3;
    s2 ^= t;
    s3 = Rotl(s3, 45);
    return word;
}

inline void XoshiroRandom::StepBack(uint64_t& s0, uint64_t& s1, uint64_t& s2, uint64_t& s3) {
    const uint64_t s3a = Rotl(s3, 64 - 45);
    // s1 before the step solves s1 = c ^ (s1 << 17): each round fixes 17 more of its bits.
    const uint64_t c = s1 ^ s2;
    uint64_t old1 = c;
    for (int i = 0; i < 4; ++i) {
        old1 = c ^ (old1 << 17);
    }
    const uint64_t s2a = s2 ^ (old1 << 17);
    const uint64_t old0 = s0 ^ s3a;
    s2 = s2a ^ old0;
    s3 = s3a ^ old1;
    s1 = old1;
    s0 = old0;
}

inline uint64_t XoshiroRandom::Next() {
    if (aheadPos_ != aheadEnd_) {
        return Output(ahead_[static_cast<size_t>(aheadPos_++)]);
    }
    return Output(Step(s_[0], s_[1], s_[2], s_[3]));
}

inline void XoshiroRandom::Prepare(int count) {
    int waiting = aheadEnd_ - aheadPos_;
    if (waiting >= count) {
        return;
    }
    if (aheadPos_ != 0) {
        for (int i = 0; i < waiting; ++i) {
            ahead_[static_cast<size_t>(i)] = ahead_[static_cast<size_t>(aheadPos_ + i)];
        }
        aheadPos_ = 0;
    }
    // Locals, so that the state stays in registers while the words are stored.
    uint64_t s0 = s_[0];
    uint64_t s1 = s_[1];
    uint64_t s2 = s_[2];
    uint64_t s3 = s_[3];
    for (; waiting < count; ++waiting) {
        ahead_[static_cast<size_t>(waiting)] = Step(s0, s1, s2, s3);
    }
    s_ = {s0, s1, s2, s3};
    aheadEnd_ = count;
}

inline XoshiroRandom::Stretch XoshiroRandom::BeginAhead(int count) {
    const int waiting = aheadEnd_ - aheadPos_;
    if (aheadPos_ != 0) {
        for (int i = 0; i < waiting; ++i) {
            ahead_[static_cast<size_t>(i)] = ahead_[static_cast<size_t>(aheadPos_ + i)];
        }
        aheadPos_ = 0;
        aheadEnd_ = waiting;
    }
    return {
        s_[0], s_[1], s_[2], s_[3], ahead_.data() + waiting, count > waiting ? count - waiting : 0};
}

inline void XoshiroRandom::EndAhead(const Stretch& stretch) {
    s_ = {stretch.s0, stretch.s1, stretch.s2, stretch.s3};
    aheadEnd_ += stretch.count;
}

inline const uint64_t* XoshiroRandom::TakeAhead(int count) {
    Prepare(count);
    const uint64_t* words = ahead_.data() + aheadPos_;
    aheadPos_ += count;
    return words;
}

inline void XoshiroRandom::PutBack(int count) {
    aheadPos_ -= count;
}

inline int32_t XoshiroRandom::Range(int32_t min, int32_t max) {
    const auto n = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    uint64_t m = (Next() >> 32) * n;
    auto low = static_cast<uint32_t>(m);
    if (low < n) {
        const uint32_t threshold = (0u - n) % n;  // (2^32 - n) mod n
        while (low < threshold) {
            m = (Next() >> 32) * n;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(min + static_cast<int64_t>(m >> 32));
}

}  // namespace bingo
