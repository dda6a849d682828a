#include "play/SaveWarning.h"

#include <string>
#include <utility>

#include "play/TextLang.h"

namespace bingo {

void SaveWarning::Tick(float dt) {
    static_cast<void>(dt);
    if (notice == nullptr) {
        return;
    }
    const bool shown = failing && failing();
    notice->SetShown(shown);
    if (!shown || text == nullptr || !std::as_const(*text).text) {
        return;
    }
    // Written only when the language changed it: a write marks the element for the painter.
    std::string wanted = TextLang::TranslateText(kText, language.GetLanguageId());
    if (std::as_const(*text).text->text != wanted) {
        text->text->text = std::move(wanted);
    }
}

void SaveWarning::RemapReferences(const CloneMap& map) {
    map.Remap(notice);
    map.Remap(text);
}

}  // namespace bingo
