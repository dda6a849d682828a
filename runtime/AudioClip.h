#pragma once

#include <cstdint>

namespace bingo {

/// A handle to a sound clip loaded by an audio output; the default handle is empty.
struct AudioClip {
    int32_t id = -1;

    bool Empty() const { return id < 0; }
    explicit operator bool() const { return !Empty(); }

    friend constexpr bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace bingo
