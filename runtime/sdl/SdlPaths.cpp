/*
 * Finds folders for the program and returns each path with a separator at its end. SDL supplies
 * the program and preference folders. On desktop Unix the configuration and player folders come
 * from environment variables instead, read through one helper that turns down anything but an
 * absolute path. When the variables give no configuration folder, the SDL preference folder takes
 * its place.
 */
#include "runtime/sdl/SdlPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <utility>

namespace bingo {

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define BINGO_FREEDESKTOP 1
#endif

namespace {

#ifdef BINGO_FREEDESKTOP
/// An absolute folder from the environment, with a separator at the end.
std::optional<std::string> AbsoluteFolder(const char* variable, const char* below) {
    // With HOME=/home/u and ".config/" this gives "/home/u/.config/". An empty variable is refused
    // too, since its first character is the terminator.
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;  // the freedesktop rules ignore relative values
    }
    std::string folder = value;
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder + below;
}
#endif

}  // namespace

std::optional<std::string> SdlPreferenceFolder(const std::string& organisation,
                                               const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (path == nullptr) {
        return std::nullopt;
    }
    // The path is copied before SDL_free, because SDL hands over memory that the caller must
    // release.
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::optional<std::string> SdlProgramFolder() {
    char* path = SDL_GetBasePath();
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::optional<std::string> ConfigurationFolder(const std::string& application) {
#ifdef BINGO_FREEDESKTOP
    if (auto folder = AbsoluteFolder("XDG_CONFIG_HOME", "")) {
        return *folder + application + "/";
    }
    if (auto folder = AbsoluteFolder("HOME", ".config/")) {
        return *folder + application + "/";
    }
#endif
    // On freedesktop systems this is reached when neither variable holds an absolute path. Unlike
    // the returns above, this one creates the folder.
    return SdlPreferenceFolder("", application);
}

}  // namespace bingo

namespace bingo {

std::vector<std::string> PlayerFolders(const std::string& application) {
    std::vector<std::string> folders;
#ifdef BINGO_FREEDESKTOP
    // Each variable falls back on its own: with XDG_CONFIG_HOME=/c and HOME=/h, the bases are
    // "/c/" and "/h/.local/share/".
    for (const auto& [variable, below] :
         {std::pair{"XDG_CONFIG_HOME", ".config/"}, std::pair{"XDG_DATA_HOME", ".local/share/"}}) {
        std::optional<std::string> base = AbsoluteFolder(variable, "");
        if (!base) {
            base = AbsoluteFolder("HOME", below);
        }
        if (base) {
            folders.push_back(*base);
            folders.push_back(*base + application + "/");
        }
    }
#else
    static_cast<void>(application);
#endif
    return folders;
}

}  // namespace bingo
