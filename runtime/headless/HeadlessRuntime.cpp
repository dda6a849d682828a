/*
 * Drives a stage by hand: each step runs one stage frame and then moves the audio clock by the
 * same time, so both stay in step. Presses go through the stage's own hit testing and click.
 */
#include "runtime/headless/HeadlessRuntime.h"

namespace bingo {

HeadlessRuntime::HeadlessRuntime(int32_t width, int32_t height, float frameTime)
    : stage_(width, height), frameTime_(frameTime) {
    stage_.SetPainter(&painter_);
}

void HeadlessRuntime::UsePainter(bingo::Painter* painter) {
    stage_.SetPainter(painter != nullptr ? painter : &painter_);
}

void HeadlessRuntime::Step(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        stage_.Frame(frameTime_);
        audio_.Advance(frameTime_);
    }
}

// Step count and result go together: a predicate already true gives 0 steps, and with maxFrames 3
// it is asked at most four times.
bool HeadlessRuntime::StepUntil(int32_t maxFrames, const std::function<bool()>& predicate) {
    lastSteps_ = 0;
    if (predicate()) {
        return true;
    }
    while (lastSteps_ < maxFrames) {
        Step();
        ++lastSteps_;
        if (predicate()) {
            return true;
        }
    }
    return false;
}

// Gives nullptr both when no button is hit and when the stage refuses the click.
Element* HeadlessRuntime::PressAt(float x, float y) {
    Element* button = stage_.ButtonAt(x, y);
    if (button == nullptr || !stage_.Click(*button)) {
        return nullptr;
    }
    return button;
}

Element* HeadlessRuntime::TapOn(const Element& element) {
    const Vec2 pixel = stage_.PixelPosition(element);
    return PressAt(pixel.x, pixel.y);
}

std::string HeadlessRuntime::TextOf(const Element& element) {
    return element.text ? element.text->text : std::string();
}

}  // namespace bingo
