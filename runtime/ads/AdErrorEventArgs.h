#pragma once

#include <cstdint>
#include <string>

namespace bingo {

/// Why a load failed.
struct AdErrorEventArgs {
    int32_t code = 0;
    std::string message;
};

}  // namespace bingo
