/*
 * Gives each coroutine one owner: the destructor and move assignment destroy a handle still held,
 * and Release empties the object first.
 */
#include "runtime/Sequence.h"

namespace bingo {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<Sequence::promise_type> Sequence::Release() {
    auto handle = handle_;
    handle_ = {};
    return handle;
}

}  // namespace bingo
