#include "play/SaveWarning.h"

#include "play/TextLang.h"

namespace bingo {

void SaveWarning::Tick(float dt) {
    static_cast<void>(dt);
    if (notice == nullptr) {
        return;
    }
    const bool shown = failing && failing();
    notice->SetShown(shown);
    if (shown && text != nullptr && text->text) {
        text->text->text = TextLang::TranslateText(kText, language.GetLanguageId());
    }
}

void SaveWarning::RemapReferences(const CloneMap& map) {
    map.Remap(notice);
    map.Remap(text);
}

}  // namespace bingo
