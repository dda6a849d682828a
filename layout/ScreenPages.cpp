/*
 * Keeps the visibility of a screen's elements and its page buttons in step with the current page.
 * Tick and Turn move page_; Show applies it and records what it applied, which Tick compares to
 * skip repeated work. Tick has to run once a frame, since any other step of the frame count
 * returns to page 0.
 */
#include "layout/ScreenPages.h"

#include <algorithm>
#include <string>

#include "runtime/Stage.h"

namespace bingo {

bool ScreenPages::Paged() const {
    return next != nullptr && next->IsShown() && pages.size() > 1;
}

void ScreenPages::Tick(float dt) {
    (void)dt;
    const Stage* stage = GetStage();
    // Without a stage the count stays 0, so each Tick returns to the first page.
    const uint64_t frame = stage != nullptr ? stage->FrameCount() : 0;
    // Not ticked last frame: the screen was away, and a visit opens on the first page.
    if (frame != lastFrame_ + 1) {
        page_ = 0;
    }
    lastFrame_ = frame;
    // Only a change is shown, so that what else shows or hides an element is left alone.
    if (Paged() != shownPaged_ || page_ != shownPage_) {
        Show();
    }
}

void ScreenPages::Turn(int32_t step) {
    const auto last = static_cast<int32_t>(pages.size()) - 1;
    // With no pages last is -1, and clamp needs an upper bound not below 0.
    page_ = std::clamp(page_ + step, 0, std::max(last, 0));
    Show();
}

void ScreenPages::Show() {
    const bool paged = Paged();
    page_ = paged ? page_ : 0;
    shownPaged_ = paged;
    shownPage_ = page_;
    // When paged, everything is hidden first, so that an element on several pages ends up shown if
    // the current page has it.
    for (size_t p = 0; p < pages.size(); ++p) {
        for (Element* e : pages[p]) {
            e->SetShown(!paged);
        }
    }
    if (paged) {
        for (Element* e : pages[static_cast<size_t>(page_)]) {
            e->Show();
        }
    }
    const auto count = static_cast<int32_t>(pages.size());
    if (previous != nullptr && previous->button) {
        previous->button->pressable = paged && page_ > 0;
    }
    if (next != nullptr && next->button) {
        next->button->pressable = paged && page_ + 1 < count;
    }
    if (number != nullptr && number->text) {
        number->text->text = std::to_string(page_ + 1) + " / " + std::to_string(count);
    }
}

void ScreenPages::RemapReferences(const CloneMap& map) {
    for (std::vector<Element*>& page : pages) {
        for (Element*& e : page) {
            map.Remap(e);
        }
    }
    map.Remap(previous);
    map.Remap(next);
    map.Remap(number);
}

}  // namespace bingo
