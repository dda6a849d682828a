#include "play/Language.h"

#include <string_view>

#include "platform/DeviceLanguage.h"

namespace bingo {

int32_t Language::IdOfCode(const std::string& code) {
    std::string_view primary(code);
    const size_t cut = primary.find_first_of("-_");
    if (cut != std::string_view::npos) {
        primary = primary.substr(0, cut);
    }
    if (primary == "pt") {
        return kPortuguese;
    }
    if (primary == "es") {
        return kSpanish;
    }
    return kEnglish;
}

int32_t Language::GetLanguageId() const {
    return device_ != nullptr ? IdOfCode(device_->LanguageCode()) : kEnglish;
}

std::string Language::GetDecimalChar() const {
    const int32_t id = GetLanguageId();
    return id == kPortuguese || id == kSpanish ? "," : ".";
}

}  // namespace bingo
