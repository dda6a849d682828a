#include "runtime/sdl/SdlPaths.h"

#include <SDL.h>

namespace bingo {

std::optional<std::string> SdlPreferenceFolder(const std::string& organisation,
                                               const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace bingo
