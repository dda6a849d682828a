#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bingo {

class Element;
class Stage;

/// One element as a player meets it on the screen, in CSS pixels (screen pixels over the
/// stage's pixel ratio).
struct ElementRecord {
    /// Names from the root down, joined by '/'; a name that more than one sibling carries is
    /// followed by '#' and its place among them ("screens/playScreen/buttonsHolder/button#4").
    std::string path;
    std::string name;
    /// The box holding the element's rectangle, from the window's top-left corner.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    /// Empty, with a font size of 0, when the element shows no text.
    std::string text;
    float fontSize = 0.0f;
    /// It carries a button, pressable or not.
    bool button = false;
    /// A press at its centre reaches its handler now: it is pressable and nothing lies over it.
    bool pressable = false;
    /// It is drawn as a button that refuses a press.
    bool looksDisabled = false;
};

/// Every element that the next frame draws in the window (an image, a text or a button, shown
/// with all its ancestors, at least partly inside the window), in drawing order.
std::vector<ElementRecord> VisibleElements(Stage& stage);

/// The element a record's path names, shown or not; nullptr when none does.
Element* ElementAtPath(Stage& stage, std::string_view path);

}  // namespace bingo
