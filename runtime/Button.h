#pragma once

#include <functional>

namespace bingo {

/// Button part: a click on the element's rectangle runs onClick while pressable.
/// A clone copies onClick as it stands; rebind it in the copy if it must reach the copy.
struct Button {
    bool pressable = true;
    std::function<void()> onClick;
    /// Drawn as a button that cannot be pressed, though it still takes clicks: for a button
    /// whose handler would refuse a press at the moment.
    bool looksDisabled = false;

    /// Whether it is drawn as one that cannot be pressed.
    bool LooksDisabled() const { return !pressable || looksDisabled; }
};

}  // namespace bingo
