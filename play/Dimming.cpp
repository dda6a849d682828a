/*
 * Walks an element tree depth first and sets the alpha of its images and texts to a fixed value,
 * so repeated dimming does not add up.
 */
#include "play/Dimming.h"

namespace bingo {

void SetDimmed(Element* element, bool dimmed) {
    if (element == nullptr) {
        return;
    }
    const float opacity = dimmed ? kDimmedOpacity : 1.0f;
    if (element->image) {
        element->image->color.a = opacity;
    }
    if (element->text) {
        element->text->color.a = opacity;
    }
    for (int32_t k = 0; k < element->ChildCount(); ++k) {
        SetDimmed(element->Child(k), dimmed);
    }
}

}  // namespace bingo
