#pragma once

#include <functional>

namespace bingo {

/// Button part: a click on the element's rectangle runs onClick while pressable.
/// A clone copies onClick as it stands; rebind it in the copy if it must reach the copy.
struct Button {
    bool pressable = true;
    std::function<void()> onClick;
};

}  // namespace bingo
