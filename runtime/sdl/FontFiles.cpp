#include "runtime/sdl/FontFiles.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace bingo {

namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

/// True when the face at path draws visible pixels.
bool Draws(const std::string& path, std::string* why) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
    if (font == nullptr) {
        *why = std::string("cannot be opened: ") + TTF_GetError();
        return false;
    }
    SDL_Surface* word = TTF_RenderUTF8_Blended(font, "Bingo", SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    bool inked = false;
    if (word != nullptr && SDL_LockSurface(word) == 0) {
        // Blended text is 32-bit ARGB: any pixel with alpha is ink.
        for (int y = 0; y < word->h && !inked; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(word->pixels) + static_cast<ptrdiff_t>(y) * word->pitch);
            for (int x = 0; x < word->w && !inked; ++x) {
                inked = (row[x] & word->format->Amask) != 0;
            }
        }
        SDL_UnlockSurface(word);
    }
    SDL_FreeSurface(word);
    if (!inked) {
        *why = "draws no text";
    }
    return inked;
}

}  // namespace

bool CheckFontFiles(const FontFiles& files, std::string* error) {
    for (const std::string* path : {&files.regular, &files.bold}) {
        std::string why;
        if (!Draws(*path, &why)) {
            *error = "the font " + *path + " " + why +
                     " (reinstall the Debian package fonts-dejavu-core, or set the font folder)";
            return false;
        }
    }
    return true;
}

std::optional<FontFiles> FindFontFiles(const std::string& folder, std::string* error) {
    const std::string base = folder.empty() ? std::string(kDefaultFontFolder) : folder;
    FontFiles files{base + "/DejaVuSans.ttf", base + "/DejaVuSans-Bold.ttf"};
    if (!IsFile(files.regular)) {
        if (error != nullptr) {
            *error = "font not found: " + files.regular +
                     " (install the Debian package fonts-dejavu-core, or set the font folder)";
        }
        return std::nullopt;
    }
    if (!IsFile(files.bold)) {
        files.bold = files.regular;
    }
    return files;
}

}  // namespace bingo
