#include "layout/ElementParts.h"

#include <utility>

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
    e.AddObject<TextLang>();
    return e;
}

}  // namespace bingo
