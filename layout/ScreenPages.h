#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Shows a screen a page at a time where its layout has no room for all of it at once. Paged
/// while its button to the next page is shown, which the layout family decides; then only the
/// current page's elements are shown and the buttons turn the pages, else every page's are.
/// An element may stand on several pages. Each visit of the screen starts on the first page.
class ScreenPages : public ScreenObject {
public:
    /// Layout references.
    std::vector<std::vector<Element*>> pages;
    Element* previous = nullptr;
    Element* next = nullptr;
    /// Shows "page / pages"; may be unset.
    Element* number = nullptr;

    void Tick(float dt) override;
    /// It follows the family's buttons and the visits of its screen, which others change.
    double ChangesIn() const override { return kNever; }
    /// Goes a page forward (step 1) or back (-1), staying within the pages.
    void Turn(int32_t step);
    /// The page shown, from 0.
    int32_t Page() const { return page_; }
    bool Paged() const;

    void RemapReferences(const CloneMap& map) override;

private:
    void Show();

    int32_t page_ = 0;
    uint64_t lastFrame_ = 0;
    // What Show last showed; -1 before it first ran.
    bool shownPaged_ = false;
    int32_t shownPage_ = -1;
};

}  // namespace bingo
