#include "layout/ButtonLook.h"

#include <utility>

#include "runtime/Element.h"

namespace bingo {

void ButtonLook::Tick(float dt) {
    (void)dt;
    Element& face = GetElement();
    const Element& look = face;
    if (!look.button) {
        return;
    }
    // Written only when they change: a write is a change the stage has to look at.
    const bool refuses = acts_ && !acts_();
    if (look.button->looksDisabled != refuses) {
        face.button->looksDisabled = refuses;
    }
    Element* caption = face.Child(0);
    if (caption != nullptr && std::as_const(*caption).text) {
        const Color color = look.button->LooksDisabled() ? kCaptionOff : kCaptionOn;
        if (!(std::as_const(*caption).text->color == color)) {
            caption->text->color = color;
        }
    }
}

}  // namespace bingo
