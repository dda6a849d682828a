#pragma once

namespace bingo {

/// What a load asks the network for. The game sends plain requests: no keywords, targeting
/// or extras, so the record is empty.
struct AdRequest {};

}  // namespace bingo
