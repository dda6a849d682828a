#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "runtime/detail/Coroutine.h"

namespace bingo {

class Sequence;

namespace detail {

class Scheduler;

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, Frame, Condition, Sequence };
    Kind kind = Kind::None;
    float seconds = 0.0f;
    /// Condition: asked once per frame, at the sequence's turn; the awaiter that holds it
    /// lives in the suspended coroutine's frame, so nothing is allocated.
    bool (*test)(const void*) = nullptr;
    const void* condition = nullptr;
    /// Sequence: the id of the sequence whose end is awaited.
    uint64_t sequence = 0;
};

struct SequencePromise;

struct WaitSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept;
    void await_resume() const noexcept {}
};

template <class Predicate>
struct WaitCondition {
    Predicate predicate;

    // A condition that already holds does not wait at all.
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept;
    void await_resume() const noexcept {}

    static bool Test(const void* self) {
        return static_cast<bool>(static_cast<const WaitCondition*>(self)->predicate());
    }
};

struct WaitSequence {
    uint64_t id = 0;

    bool await_ready() const noexcept { return id == 0; }
    /// False, so the sequence goes on at once, when the awaited one is not running.
    bool await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept;
    void await_resume() const noexcept {}
};

template <class>
inline constexpr bool kAlwaysFalse = false;

template <class>
inline constexpr bool kIsWaitCondition = false;
template <class P>
inline constexpr bool kIsWaitCondition<WaitCondition<P>> = true;

struct SequencePromise {
    SequenceWait wait;
    /// The scheduler that runs this sequence; set when it is started.
    const Scheduler* scheduler = nullptr;

    Sequence get_return_object();
    // Created, not started: the scheduler runs the first step when the sequence is started.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    // Stays suspended at the end so the scheduler sees it is done and destroys it.
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // The game throws nothing; an escaping exception is a bug worth stopping at.
    void unhandled_exception() const noexcept { std::terminate(); }

    WaitSeconds await_transform(WaitSeconds w) const noexcept { return w; }
    WaitFrame await_transform(WaitFrame w) const noexcept { return w; }
    WaitSequence await_transform(WaitSequence w) const noexcept { return w; }
    template <class T>
    decltype(auto) await_transform(T&& w) const noexcept {
        if constexpr (kIsWaitCondition<std::remove_cvref_t<T>>) {
            return std::forward<T>(w);
        } else {
            static_assert(kAlwaysFalse<T>,
                          "a timed sequence can only co_await Wait(seconds), NextFrame(), "
                          "WaitUntil(condition) or Finished(sequence)");
        }
    }
};

inline void WaitSeconds::await_suspend(
    std::coroutine_handle<SequencePromise> handle) const noexcept {
    handle.promise().wait = {SequenceWait::Kind::Seconds, seconds};
}

inline void WaitFrame::await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept {
    handle.promise().wait = {SequenceWait::Kind::Frame, 0.0f};
}

template <class Predicate>
void WaitCondition<Predicate>::await_suspend(
    std::coroutine_handle<SequencePromise> handle) const noexcept {
    SequenceWait& wait = handle.promise().wait;
    wait = {};
    wait.kind = SequenceWait::Kind::Condition;
    wait.test = &WaitCondition::Test;
    wait.condition = this;
}

}  // namespace detail
}  // namespace bingo
