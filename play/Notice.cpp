/*
 * Counts the time since the last Show and hides the element when the limit is reached; showing
 * again restarts the count.
 */
#include "play/Notice.h"

#include "runtime/Element.h"

namespace bingo {

void Notice::Show() {
    shownFor_ = 0.0f;
    GetElement().Show();
}

void Notice::Hide() {
    GetElement().Hide();
}

bool Notice::Shown() const {
    return GetElement().IsShown();
}

void Notice::Tick(float dt) {
    shownFor_ += dt;
    if (shownFor_ >= seconds) {
        Hide();
    }
}

}  // namespace bingo
