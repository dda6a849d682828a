#pragma once

#include "runtime/ScreenObject.h"

namespace bingo {

/// An element shown for a while, such as a message that a press was refused: Show shows it
/// and starts its time again, and it hides itself once that time has passed while shown.
class Notice : public ScreenObject {
public:
    static constexpr float kDefaultSeconds = 5.0f;

    explicit Notice(float seconds = kDefaultSeconds) : seconds(seconds) {}

    float seconds;

    void Show();
    void Hide();
    bool Shown() const;

    void Tick(float dt) override;
    double ChangesIn() const override {
        return shownFor_ < seconds ? static_cast<double>(seconds - shownFor_) : 0.0;
    }

private:
    float shownFor_ = 0.0f;
};

}  // namespace bingo
