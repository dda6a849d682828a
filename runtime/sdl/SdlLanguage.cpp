/*
 * Asks SDL for the preferred locales and returns the first non-empty language in lower case, or an
 * empty string.
 */
#include "runtime/sdl/SdlLanguage.h"

#include <SDL.h>

#include <cctype>

namespace bingo {

std::string SdlLanguage::LanguageCode() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    if (locales != nullptr) {
        for (const SDL_Locale* l = locales; l->language != nullptr; ++l) {
            if (l->language[0] != '\0') {
                code = l->language;
                break;
            }
        }
        // The caller owns SDL's list; code already holds a copy.
        SDL_free(locales);
    }
    for (char& c : code) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

}  // namespace bingo
