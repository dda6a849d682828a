#pragma once

#include <string>

#include "runtime/Color.h"
#include "runtime/Element.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteCatalog.h"
#include "runtime/TextAlign.h"

namespace bingo {

/// A new last child of parent showing sprite over w x h at (x, y), untinted.
Element& AddImage(Element& parent, const char* name, Sprite sprite, float x, float y, float w,
                  float h);

/// A new last child of parent with a text laid out in w x h at (x, y).
Element& AddText(Element& parent, const char* name, std::string text, float fontSize, Color color,
                 float x, float y, float w, float h, TextAlign align = {});

/// As AddText, for a static text in three languages ("EN|PT|ES") that translates itself when
/// it is first shown.
Element& AddStaticText(Element& parent, const char* name, std::string text, float fontSize,
                       Color color, float x, float y, float w, float h, TextAlign align = {});

/// A lamp of size units (a glossy dot that play/Lamp colours) at (x, y) on a button: it
/// says whether the button's setting is on or chosen. Starts dark.
Element& AddLamp(Element& button, SpriteCatalog& sprites, float x, float y, float size);
/// As AddLamp, a flat strip of w x h units, for a row of choices where one is lit.
Element& AddLampBar(Element& button, SpriteCatalog& sprites, float x, float y, float w, float h);

}  // namespace bingo
