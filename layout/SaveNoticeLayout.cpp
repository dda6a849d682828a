/*
 * Builds the hidden strip that tells of a failed save and attaches to the screen the warning
 * object that writes and shows it.
 */
#include "layout/SaveNoticeLayout.h"

#include "layout/ElementParts.h"

namespace bingo {

namespace {

constexpr float kWidth = 760.0f;
constexpr float kHeight = 70.0f;
constexpr Color kText = Color::FromRgb(0xFFF4D6);
constexpr Color kRim{0.25f, 0.0f, 0.0f, 0.9f};

}  // namespace

SaveWarning& BuildSaveNotice(Element& screen, SpriteCatalog& sprites, float x, float y) {
    Element& strip =
        AddImage(screen, "saveNotice", sprites.Load("button_red"), x, y, kWidth, kHeight);
    // Written by the warning in the language in force each time it shows.
    Element& text = AddText(strip, "caption", "", 32.0f, kText, 0.0f, 2.0f, kWidth - 40.0f,
                            kHeight - 10.0f);
    text.text->bold = true;
    text.outline = Effect{kRim, {2.0f, -2.0f}};
    strip.Hide();
    // Attached to the screen and not to the strip, so the warning does not sit on the element it
    // hides and shows.
    SaveWarning& warning = screen.AddObject<SaveWarning>();
    warning.notice = &strip;
    warning.text = &text;
    return warning;
}

}  // namespace bingo
