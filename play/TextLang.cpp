/*
 * Cuts one language's piece out of a text separated by '|' and keeps the whole, so that another
 * piece can be shown later. Refresh saves the element's text in source_, writes the piece and
 * remembers it in shown_, and Retranslate works from source_. Both compare the element's text with
 * shown_ to notice a rewrite from elsewhere, which then becomes the new source.
 */
#include "play/TextLang.h"

#include <utility>

#include "play/Language.h"

namespace bingo {

std::string TextLang::TranslateText(std::string_view str, int32_t id) {
    constexpr auto npos = std::string_view::npos;
    if (id >= 0) {
        size_t begin = 0;
        // For "A|B|C" and id 1, the first bar is at 1, so begin moves to 2 and the cut up to the
        // bar at 3 gives "B". The last piece has no bar after it and runs to the end.
        for (int32_t piece = 0;; ++piece) {
            const size_t bar = str.find('|', begin);
            if (piece == id) {
                return std::string(str.substr(begin, bar == npos ? npos : bar - begin));
            }
            if (bar == npos) {
                break;
            }
            begin = bar + 1;
        }
    }
    const size_t first = str.find('|');
    if (first == npos || first == 0) {
        return std::string(str);
    }
    return std::string(str.substr(0, first));
}

void TextLang::TranslateText(Element& textRef, int32_t id) {
    if (!textRef.text) {
        return;
    }
    std::string translated = TranslateText(textRef.text->text, id);
    if (translated != textRef.text->text) {
        textRef.text->text = std::move(translated);
    }
}

void TextLang::Refresh() {
    Element& own = GetElement();
    if (!own.text) {
        return;
    }
    text = &own;
    if (!kept_ || own.text->text != shown_) {
        source_ = own.text->text;
        kept_ = true;
    }
    // This overwrites the whole text with one piece, so source_ has to be taken before it and
    // shown_ after it.
    TranslateText(own, language.GetLanguageId());
    shown_ = own.text->text;
}

void TextLang::Retranslate() {
    Element& own = GetElement();
    if (!own.text) {
        return;
    }
    if (!kept_ || own.text->text != shown_) {
        Refresh();  // never translated yet, or rewritten by its owner: that text is the whole
        return;
    }
    std::string translated = TranslateText(source_, language.GetLanguageId());
    if (translated != own.text->text) {
        own.text->text = translated;
    }
    shown_ = std::move(translated);
}

void TextLang::OnCreate() {
    Refresh();
}

void TextLang::RemapReferences(const CloneMap& map) {
    map.Remap(text);
}

void TextLang::UseLanguage(Element& root, const Language& language) {
    if (TextLang* own = root.FindObject<TextLang>()) {
        own->language = language;
    }
    for (int32_t i = 0; i < root.ChildCount(); ++i) {
        UseLanguage(*root.Child(i), language);
    }
}

}  // namespace bingo

namespace bingo {

void TextLang::RetranslateAll(Element& root) {
    // A text not yet created is skipped, as its OnCreate translates it in the language then set.
    if (TextLang* own = root.FindObject<TextLang>(); own != nullptr && own->IsCreated()) {
        own->Retranslate();
    }
    for (int32_t i = 0; i < root.ChildCount(); ++i) {
        RetranslateAll(*root.Child(i));
    }
}

}  // namespace bingo
