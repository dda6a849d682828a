#pragma once

#include <cstdint>
#include <utility>

#include "runtime/detail/Coroutine.h"
#include "runtime/detail/SequencePromise.h"

namespace bingo {

/// Resumes the sequence in the first frame by which seconds of frame time have passed
/// since this wait began (the frame it began in does not count). `co_await Wait(s)`.
inline detail::WaitSeconds Wait(float seconds) {
    return detail::WaitSeconds{seconds};
}

/// Resumes the sequence in the next frame. `co_await NextFrame()`.
inline detail::WaitFrame NextFrame() {
    return {};
}

/// Resumes the sequence in the first frame, after the one the wait began in, in which
/// condition() holds when the scheduler reaches the sequence (in its start order, after the
/// frame's input and ticks); goes on at once when it already holds. The condition must stay
/// valid while the sequence waits. `co_await WaitUntil([this] { return done; })`.
template <class Predicate>
detail::WaitCondition<Predicate> WaitUntil(Predicate condition) {
    return {std::move(condition)};
}

/// A timed sequence: a coroutine returning Sequence that co_awaits Wait, NextFrame,
/// WaitUntil and Finished.
/// Calling the coroutine only creates it; Stage::Start runs its first step at once and
/// owns it from then on. A sequence dropped unstarted is destroyed without running.
class Sequence {
public:
    using promise_type = detail::SequencePromise;

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// True while this object still holds an unstarted coroutine.
    bool Valid() const { return static_cast<bool>(handle_); }

    /// Hands the coroutine over (to the scheduler); this object becomes empty.
    std::coroutine_handle<promise_type> Release();

private:
    std::coroutine_handle<promise_type> handle_;
};

/// Names a started sequence, to stop it or ask whether it still runs; 0 names none.
struct SequenceHandle {
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

/// Resumes the sequence once the sequence that handle names has ended or been stopped,
/// checked like WaitUntil; goes on at once when it is not running (or handle names none).
/// `co_await Finished(jackpotCount)`.
inline detail::WaitSequence Finished(SequenceHandle handle) {
    return {handle.id};
}

}  // namespace bingo

namespace bingo::detail {

inline Sequence SequencePromise::get_return_object() {
    return Sequence{std::coroutine_handle<SequencePromise>::from_promise(*this)};
}

}  // namespace bingo::detail
