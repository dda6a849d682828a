/*
 * Small factories that add one child to a parent, fill in its picture or text and return it for
 * further settings. Static texts build on AddText and lamps on AddImage. Since each call appends a
 * child, the order in which callers use them sets both child indexes and drawing order.
 */
#include "layout/ElementParts.h"

#include <utility>

#include "play/Lamp.h"
#include "play/TextLang.h"

namespace bingo {

Element& AddImage(Element& parent, const char* name, Sprite sprite, float x, float y, float w,
                  float h) {
    Element& e = parent.AddChild(name);
    e.image = Image{sprite, Color{}};
    e.SetPosition(x, y);
    e.SetSize(w, h);
    return e;
}

Element& AddText(Element& parent, const char* name, std::string text, float fontSize, Color color,
                 float x, float y, float w, float h, TextAlign align) {
    Element& e = parent.AddChild(name);
    e.text = Text{std::move(text), fontSize, color, align};
    e.SetPosition(x, y);
    e.SetSize(w, h);
    return e;
}

Element& AddStaticText(Element& parent, const char* name, std::string text, float fontSize,
                       Color color, float x, float y, float w, float h, TextAlign align) {
    Element& e = AddText(parent, name, std::move(text), fontSize, color, x, y, w, h, align);
    // The text is already in place when the translator is attached, so it has all three pieces to
    // choose from.
    e.AddObject<TextLang>();
    return e;
}

Element& AddLamp(Element& button, SpriteCatalog& sprites, float x, float y, float size) {
    Element& lamp = AddImage(button, "lamp", sprites.Load("ball_template"), x, y, size, size);
    // Replaces the untinted colour that AddImage set, so the lamp is dark before anything drives
    // it.
    lamp.image->color = Lamp::kDark;
    return lamp;
}

Element& AddLampBar(Element& button, SpriteCatalog& sprites, float x, float y, float w, float h) {
    // Has the same child name as the round lamp, so a look-up by name finds either kind.
    Element& lamp = AddImage(button, "lamp", sprites.Load("plain"), x, y, w, h);
    lamp.image->color = Lamp::kDark;
    return lamp;
}

}  // namespace bingo
