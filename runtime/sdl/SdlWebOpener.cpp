/*
 * Rejects an empty address, then reports whether SDL accepted the request.
 */
#include "runtime/sdl/SdlWebOpener.h"

#include <SDL.h>

namespace bingo {

bool SdlWebOpener::Open(const std::string& url) {
    if (url.empty()) {
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace bingo
