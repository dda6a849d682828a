/*
 * Steps coroutines forward frame by frame, each entry holding a coroutine handle and how long its
 * current wait has lasted. Start runs the first step at once; on later frames Advance asks Due
 * about each entry and hands the due ones to Resume. The wait itself lives in the promise, written
 * there by the awaiters. A null handle marks a destroyed coroutine, and such entries stay in place
 * until Compact runs at the end of Advance, so indices hold while steps start or stop sequences.
 */
#include "runtime/detail/Scheduler.h"

#include <algorithm>
#include <limits>

namespace bingo::detail {

namespace {
// A wait ends when the frame time counted reaches its length; the slack absorbs float
// rounding so that, say, three frames of 0.1 s end a wait of 0.3 s.
constexpr double kWaitSlack = 1e-6;
}  // namespace

Scheduler::Scheduler() {
    entries_.reserve(32);
}

// Finished and stopped entries already have a null handle, which keeps their frames from being
// destroyed twice.
Scheduler::~Scheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

SequenceHandle Scheduler::Start(Sequence sequence, uint64_t frame) {
    auto handle = sequence.Release();
    if (!handle) {
        return {};
    }
    // Ids count up from 1 and are not reused, so an old handle can't match a later sequence, and
    // WaitSequence can treat 0 as nothing to wait for.
    const uint64_t id = nextId_++;
    // Must precede the first step: WaitSequence reads this pointer and would not wait at all if it
    // were null.
    handle.promise().scheduler = this;
    entries_.push_back(Entry{id, handle, frame, 0.0, false, false});
    Resume(entries_.size() - 1, frame);
    return {id};
}

void Scheduler::Stop(SequenceHandle handle) {
    Entry* entry = Find(handle.id);
    if (entry == nullptr || entry->stopped) {
        return;
    }
    entry->stopped = true;
    // A sequence that stops itself is still on the stack; Resume destroys it on return.
    if (!entry->running && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
}

bool Scheduler::IsRunning(SequenceHandle handle) const {
    const Entry* entry = Find(handle.id);
    return entry != nullptr && !entry->stopped && entry->handle && !entry->handle.done();
}

void Scheduler::Advance(uint64_t frame, float dt) {
    // Sequences started during this pass are appended and skipped: their wait began now.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        // A wait begun in frame 7 is skipped by Advance(7) and first counted in frame 8.
        if (entry.stopped || !entry.handle || entry.handle.done() || entry.since >= frame) {
            continue;
        }
        if (Due(entry, dt)) {
            Resume(i, frame);
        }
    }
    Compact();
}

double Scheduler::NextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (entry.stopped || !entry.handle || entry.handle.done()) {
            continue;
        }
        const SequenceWait& wait = entry.handle.promise().wait;
        switch (wait.kind) {
            case SequenceWait::Kind::Seconds:
                // With 0.2 s counted of a 0.5 s wait this gives just under 0.3; an overdue wait
                // gives 0, not a negative time.
                due = std::min(due, std::max(0.0, static_cast<double>(wait.seconds) - entry.waited -
                                                      kWaitSlack));
                break;
            case SequenceWait::Kind::Condition:
            case SequenceWait::Kind::Sequence:
                break;
            case SequenceWait::Kind::None:
            case SequenceWait::Kind::Frame:
                return 0.0;
        }
    }
    return due;
}

bool Scheduler::Due(Entry& entry, float dt) const {
    const SequenceWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case SequenceWait::Kind::Seconds:
            entry.waited += static_cast<double>(dt);
            // Surplus time is lost, as Resume zeroes the count: at 0.1 s a frame, a 0.25 s wait
            // ends on the third frame and the next starts from 0.
            return entry.waited + kWaitSlack >= static_cast<double>(wait.seconds);
        case SequenceWait::Kind::Condition:
            return wait.test(wait.condition);
        case SequenceWait::Kind::Sequence:
            // Entries run in start order, so a waiter started after the awaited sequence goes on
            // in the frame that one ends, and one started before it a frame later.
            return !IsRunning({wait.sequence});
        case SequenceWait::Kind::None:
        case SequenceWait::Kind::Frame:
            break;
    }
    return true;
}

void Scheduler::Resume(size_t index, uint64_t frame) {
    auto handle = entries_[index].handle;
    // While this is set, Stop only marks the entry, since a coroutine must not be destroyed while
    // it executes.
    entries_[index].running = true;
    handle.promise().wait = {};
    handle.resume();
    // The step may have started sequences and moved the vector: look the entry up again.
    Entry& entry = entries_[index];
    entry.running = false;
    entry.since = frame;
    entry.waited = 0.0;
    if (entry.stopped || handle.done()) {
        handle.destroy();
        entry.handle = {};
        entry.stopped = true;
    }
}

Scheduler::Entry* Scheduler::Find(uint64_t id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

void Scheduler::Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
}

bool WaitSequence::await_suspend(std::coroutine_handle<SequencePromise> handle) const noexcept {
    SequencePromise& promise = handle.promise();
    // A stopped sequence counts as not running too, so Stop releases waiters just as a normal end
    // does.
    if (promise.scheduler == nullptr || !promise.scheduler->IsRunning({id})) {
        return false;
    }
    promise.wait = {};
    promise.wait.kind = SequenceWait::Kind::Sequence;
    promise.wait.sequence = id;
    return true;
}

}  // namespace bingo::detail
