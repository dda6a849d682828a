#pragma once

namespace bingo {

/// The arguments of an event that carries nothing beyond its sender (loaded, closed).
struct AdEventArgs {};

}  // namespace bingo
