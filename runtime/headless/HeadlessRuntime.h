#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Stage.h"
#include "runtime/headless/HeadlessAudio.h"
#include "runtime/headless/HeadlessPainter.h"
#include "runtime/headless/HeadlessSpriteCatalog.h"

namespace bingo {

/// The runtime without a window, for tests and scripted play: a stage stepped frame by
/// frame with a chosen frame time, a recording audio output, a fake sprite catalogue and a
/// counting painter. Another catalogue or painter (the SDL ones) can be plugged in.
class HeadlessRuntime {
public:
    explicit HeadlessRuntime(int32_t width = 1920, int32_t height = 1080,
                             float frameTime = 1.0f / 60.0f);

    Stage& GetStage() { return stage_; }
    Element& Root() { return stage_.Root(); }
    HeadlessAudio& Audio() { return audio_; }
    HeadlessSpriteCatalog& Sprites() { return sprites_; }
    HeadlessPainter& Painter() { return painter_; }

    /// The catalogue to hand to the layout: the fake one unless another was plugged in.
    SpriteCatalog& Catalog() { return catalog_ != nullptr ? *catalog_ : sprites_; }
    void UseCatalog(SpriteCatalog* catalog) { catalog_ = catalog; }
    /// Draws with painter instead of the counting one (nullptr restores it). Not owned.
    void UsePainter(bingo::Painter* painter);

    float FrameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }

    /// Runs frames of the set frame time; audio time advances with them.
    void Step(int32_t frames = 1);
    /// Steps until predicate holds, checking before the first frame and after each;
    /// false when maxFrames ran out first.
    bool StepUntil(int32_t maxFrames, const std::function<bool()>& predicate);
    /// Frames stepped by the last StepUntil.
    int32_t LastStepCount() const { return lastSteps_; }

    /// Clicks the button as the player would, at once: false when it is hidden, not
    /// pressable or has no handler.
    bool Press(Element& button) { return stage_.Click(button); }
    /// Clicks whatever button the player would hit at the pixel; the button, or nullptr.
    Element* PressAt(float x, float y);
    /// Clicks at the element's origin through hit testing, as a tap there would.
    Element* TapOn(const Element& element);

    /// The element's text, empty when it has no text part.
    static std::string TextOf(const Element& element);
    /// True when the element and all its ancestors are shown.
    static bool Visible(const Element& element) { return element.IsShownInTree(); }

private:
    Stage stage_;
    HeadlessAudio audio_;
    HeadlessSpriteCatalog sprites_;
    HeadlessPainter painter_;
    SpriteCatalog* catalog_ = nullptr;
    float frameTime_;
    int32_t lastSteps_ = 0;
};

}  // namespace bingo
