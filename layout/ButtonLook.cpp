#include "layout/ButtonLook.h"

#include "runtime/Element.h"

namespace bingo {

void ButtonLook::Tick(float dt) {
    (void)dt;
    Element& face = GetElement();
    if (!face.button) {
        return;
    }
    face.button->looksDisabled = acts_ && !acts_();
    Element* caption = face.Child(0);
    if (caption != nullptr && caption->text) {
        caption->text->color = face.button->LooksDisabled() ? kCaptionOff : kCaptionOn;
    }
}

}  // namespace bingo
