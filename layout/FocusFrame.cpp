/*
 * Attaches a KeyFocus to a screen's root and hands it the buttons and a frame of eight named
 * images: four sides and four corners.
 */
#include "layout/FocusFrame.h"

#include <utility>

namespace bingo {

KeyFocus& AddKeyFocus(Element& root, SpriteCatalog& sprites, std::vector<Element*> buttons) {
    KeyFocus& focus = root.AddObject<KeyFocus>();
    focus.buttons = std::move(buttons);
    Element& frame = root.AddChild("focusFrame");
    const Sprite plain = sprites.Load("plain");
    for (const char* side : {"top", "bottom", "left", "right"}) {
        frame.AddChild(side).image = Image{plain, kFocusColour};
    }
    const Sprite corner = sprites.Load("focus_corner");
    for (const char* name : {"topLeft", "topRight", "bottomRight", "bottomLeft"}) {
        frame.AddChild(name).image = Image{corner, kFocusColour};
    }
    // The frame starts hidden; the KeyFocus reaches it through the pointer stored below.
    frame.Hide();
    focus.frame = &frame;
    focus.colour = kFocusColour;
    return focus;
}

}  // namespace bingo
