/*
 * Picks one of three language ids from the device's list of preferred codes and derives the
 * decimal sign from it. Nothing is stored between calls, so a changed device list takes effect at
 * the next one.
 */
#include "play/Language.h"

#include <string_view>

#include "platform/DeviceLanguage.h"

namespace bingo {

bool Language::Known(const std::string& code) {
    const std::string_view primary = std::string_view(code).substr(0, code.find_first_of("-_"));
    return primary == "en" || primary == "pt" || primary == "es";
}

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
    if (device_ == nullptr) {
        return kEnglish;
    }
    // The first preferred language the game has wins; one it lacks is passed over.
    for (const std::string& code : device_->LanguageCodes()) {
        // IdOfCode turns an unknown code into English, so it may only be asked after Known: the
        // list "fr", "pt-BR" gives 1, not 0.
        if (Known(code)) {
            return IdOfCode(code);
        }
    }
    return kEnglish;
}

std::string Language::GetDecimalChar() const {
    const int32_t id = GetLanguageId();
    return id == kPortuguese || id == kSpanish ? "," : ".";
}

}  // namespace bingo
