#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/Vector.h"

namespace bingo {

/// The keyboard's way round the buttons of a screen: one of them has the focus, drawn with a
/// frame round it; the arrows move the focus to the nearest button that way, Tab to the next
/// one in order, and Enter or Space press it. A button that is hidden or cannot be pressed
/// is passed by. Attach it to the screen's root, which it places the frame in; the frame
/// shows from the first key that moves the focus on.
class KeyFocus : public ScreenObject {
public:
    enum class Direction : int32_t { LEFT, RIGHT, UP, DOWN };

    /// The frame stands this far outside the focused button, in the root's units.
    static constexpr float kMargin = 10.0f;
    static constexpr float kThickness = 7.0f;
    static constexpr float kPulseSeconds = 1.2f;

    // --- layout references
    /// The buttons in Tab order; the first that takes a press has the focus at the start.
    std::vector<Element*> buttons;
    /// A child of the root with four children, its top, bottom, left and right sides.
    Element* frame = nullptr;

    /// The button that has the focus, or nullptr when none takes a press.
    Element* Focused() const;
    /// Moves the focus to the nearest button in that direction, if there is one.
    void Move(Direction direction);
    /// Moves the focus to the next button in order, round to the first after the last.
    void Next();
    /// Presses the focused button as a click on it would; false when nothing took the press.
    bool Press();
    /// Whether the frame is drawn: a focus key was used.
    bool FrameShown() const { return revealed_; }

    void Tick(float dt) override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Box {
        Vec2 centre;
        Vec2 size;
    };
    static bool Takes(const Element* button);
    /// The button's rectangle in the root's units.
    Box BoxOf(const Element& button) const;
    /// Keeps the focus on a button that takes a press.
    void Settle();
    void Place();

    int32_t focused_ = 0;
    bool revealed_ = false;
    float time_ = 0.0f;
};

}  // namespace bingo
