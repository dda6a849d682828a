#pragma once

#include <cstdint>

namespace bingo {

/// Where a banner sits on the screen.
enum class AdPosition : int32_t { TOP, BOTTOM };

}  // namespace bingo
