#pragma once

#include <string>

namespace bingo {

/// What the network says a watched rewarded video is worth. The game pays its own amount.
struct Reward {
    std::string type;
    double amount = 0.0;
};

}  // namespace bingo
