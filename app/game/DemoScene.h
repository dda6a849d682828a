#pragma once

#include <array>
#include <cstdint>

#include "runtime/AudioClip.h"

namespace bingo {

class AudioOutput;
class Element;
class SpriteCatalog;

/// A stand-in screen while the game's own screens are built: numbered balls rolling along a
/// track, a title, and a button that plays a sound and counts its presses.
class DemoScene {
public:
    /// Builds the scene under root. The catalogue and audio output must outlive the scene.
    DemoScene(Element& root, SpriteCatalog& sprites, AudioOutput& audio);
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    static constexpr int32_t kBallCount = 9;

    Element& Button() const { return *button_; }
    Element& Ball(int32_t index) const { return *balls_[static_cast<std::size_t>(index)]; }
    int32_t Presses() const { return presses_; }

    /// Layout units per second the balls roll at.
    static constexpr float kRollSpeed = 170.0f;
    static constexpr float kBallSize = 120.0f;

private:
    void Build(Element& root, SpriteCatalog& sprites);
    void Press();

    AudioOutput& audio_;
    AudioClip pressSound_;
    Element* button_ = nullptr;
    std::array<Element*, kBallCount> balls_{};
    int32_t presses_ = 0;
};

}  // namespace bingo
