#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "play/Language.h"
#include "runtime/Element.h"
#include "runtime/ScreenObject.h"

namespace bingo {

/// Multi-language texts: one string holding the English, Portuguese and Spanish pieces,
/// separated by '|' ("PLAY|JOGAR|JUGAR"). Attached to a static text of the layout, it
/// translates that text when the text is first shown, and keeps the whole text so that it can
/// translate it again when the player picks another language.
class TextLang : public ScreenObject {
public:
    Element* text = nullptr;  // the text element of its own object, set by Refresh
    /// The language the text shows in; set for a whole screen by UseLanguage.
    Language language;

    /// The piece of str for language id. A missing piece (negative id, too few pieces)
    /// gives the English piece; a text without '|', or one whose English piece is empty
    /// and that lacks the piece asked for, comes back whole.
    static std::string TranslateText(std::string_view str, int32_t id);

    /// Replaces the element's text with its piece for id; an element without text is left
    /// alone.
    static void TranslateText(Element& textRef, int32_t id);

    /// Translates its own element's text into its language; once translated, a second call
    /// changes nothing. The whole text is kept, and so is a text its owner has rewritten
    /// since (a caption composed at run time).
    void Refresh();
    /// Translates the text kept into its language, which may have changed since.
    void Retranslate();

    void OnCreate() override;
    void RemapReferences(const CloneMap& map) override;

    /// Gives every self-translating text under root (root included) the language to show.
    static void UseLanguage(Element& root, const Language& language);
    /// Translates again every self-translating text under root that has been shown, after
    /// its language changed.
    static void RetranslateAll(Element& root);

    /// The whole text kept, all its pieces.
    const std::string& Source() const { return source_; }

private:
    std::string source_;
    /// What Refresh last wrote, to tell a rewrite by the text's owner.
    std::string shown_;
    bool kept_ = false;
};

}  // namespace bingo
