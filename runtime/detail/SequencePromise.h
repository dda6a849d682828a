#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>

namespace bingo {

class Sequence;

namespace detail {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, Frame };
    Kind kind = Kind::None;
    float seconds = 0.0f;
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

template <class>
inline constexpr bool kAlwaysFalse = false;

struct SequencePromise {
    SequenceWait wait;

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
    template <class T>
    void await_transform(T&&) const noexcept {
        static_assert(kAlwaysFalse<T>,
                      "a timed sequence can only co_await Wait(seconds) or NextFrame()");
    }
};

inline void WaitSeconds::await_suspend(
    std::coroutine_handle<SequencePromise> handle) const noexcept {
    handle.promise().wait = {SequenceWait::Kind::Seconds, seconds};
}

inline void WaitFrame::await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept {
    handle.promise().wait = {SequenceWait::Kind::Frame, 0.0f};
}

}  // namespace detail
}  // namespace bingo
