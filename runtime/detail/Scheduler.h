#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Sequence.h"
#include "runtime/detail/Coroutine.h"

namespace bingo::detail {

/// Runs started sequences once per frame in start order and owns their coroutine frames.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the first step at once (during frame `frame`) and keeps the rest.
    SequenceHandle Start(Sequence sequence, uint64_t frame);
    void Stop(SequenceHandle handle);
    bool IsRunning(SequenceHandle handle) const;
    /// Resumes every sequence whose wait is over in frame `frame` of dt seconds.
    void Advance(uint64_t frame, float dt);
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    /// Seconds of frame time until the first sequence waiting on time is due: 0 when one
    /// waits for the next frame, infinity when none waits on time. Waits on a condition or on
    /// another sequence only follow what changes those.
    double NextDue() const;

private:
    struct Entry {
        uint64_t id = 0;
        std::coroutine_handle<SequencePromise> handle;
        uint64_t since = 0;    // frame in which the current wait began
        double waited = 0.0;   // frame time counted towards the current wait
        bool stopped = false;  // stopped from outside; destroyed when not running
        bool running = false;  // inside resume right now
    };

    void Resume(size_t index, uint64_t frame);
    bool Due(Entry& entry, float dt) const;
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace bingo::detail
