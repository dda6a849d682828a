#pragma once

#include <cstdint>

namespace bingo {

/// Banner sizes: a fixed strip, or the full screen width with a height that suits the device.
enum class AdSize : int32_t { BANNER, FULL_WIDTH_ADAPTIVE };

}  // namespace bingo
