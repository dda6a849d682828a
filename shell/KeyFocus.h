#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"
#include "runtime/Vector.h"

namespace bingo {

/// The keyboard's way round the buttons of a screen: one of them has the focus, drawn with a
/// rounded frame round it; the arrows move the focus to the nearest button that way, Tab to
/// the next one in order, and Enter or Space press it. A button that is hidden, cannot be
/// pressed or is drawn as one that does nothing is passed by; the focus stays on a button
/// that only looks that way for a while (PLAY during the advert countdown). A click on one
/// of the buttons moves the focus there. Attach it to the screen's root, which it places the
/// frame in; the frame shows from the first key that moves the focus on.
class KeyFocus : public ScreenObject {
public:
    enum class Direction : int32_t { LEFT, RIGHT, UP, DOWN };

    /// The frame stands this far outside the focused button, in the root's units.
    static constexpr float kMargin = 10.0f;
    static constexpr float kThickness = 7.0f;
    /// The frame's corners round off this far; the corner picture is drawn for it.
    static constexpr float kCornerRadius = 37.0f;
    /// How far the sides reach into the corners.
    static constexpr float kSeam = 1.5f;
    static constexpr float kPulseSeconds = 1.2f;

    // --- layout references
    /// The buttons in Tab order; the first that takes a press has the focus at the start.
    std::vector<Element*> buttons;
    /// A child of the root with eight children: its top, bottom, left and right sides, then
    /// its top-left, top-right, bottom-right and bottom-left corners (a quarter ring drawn as
    /// the top-left one, turned for the others).
    Element* frame = nullptr;
    /// The frame's colour at the top of its pulse.
    Color colour{1.0f, 0.9f, 0.5f, 1.0f};

    /// The button that has the focus, or nullptr when none takes a press.
    Element* Focused() const;
    /// Moves the focus to the nearest button in that direction, if there is one.
    void Move(Direction direction);
    /// Moves the focus to the next button in order, round to the first after the last.
    void Next();
    /// Puts the focus on that button, when it is one of the screen's; the frame stays as it
    /// was, shown or not.
    void Focus(const Element* button);
    /// Presses the focused button as a click on it would; false when nothing took the press.
    bool Press();
    /// Whether the frame is drawn: a focus key was used.
    bool FrameShown() const { return revealed_; }

    void Tick(float dt) override;
    /// The frame pulses while it is shown.
    double ChangesIn() const override { return revealed_ ? 0.0 : kNever; }
    void RemapReferences(const CloneMap& map) override;

private:
    struct Box {
        Vec2 centre;
        Vec2 size;
    };
    /// A button the focus may move to: shown, pressable and not drawn as doing nothing.
    static bool Takes(const Element* button);
    /// A button the focus may stay on: shown and pressable.
    static bool Keeps(const Element* button);
    /// The button's rectangle in the root's units.
    Box BoxOf(const Element& button) const;
    /// Keeps the focus on a button that takes a press.
    void Settle();
    /// The radius of the frame's corners round a button of that size.
    static float CornerRadius(Vec2 button);
    void Place();

    int32_t focused_ = 0;
    bool revealed_ = false;
    float time_ = 0.0f;
};

}  // namespace bingo
