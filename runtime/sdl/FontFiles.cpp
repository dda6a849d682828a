/*
 * Finds the regular and bold font files and checks that they can draw. A given folder is searched
 * alone; without one, fontconfig is asked where the build has it, otherwise the default folder. In
 * each case the regular face is required and the bold one falls back to it. Finding a file says
 * nothing of its contents, which is what CheckFontFiles tests by rendering a word.
 */
#include "runtime/sdl/FontFiles.h"

#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>

#ifdef BINGO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace bingo {

namespace {

bool IsFile(const std::string& path) {
    // The error_code form reports a failed lookup as false instead of throwing.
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
    // The rendered surface is independent of the font, so the font can be closed first.
    TTF_CloseFont(font);
    bool inked = false;
    // A failed render or lock leaves inked false and so counts as drawing nothing.
    if (word != nullptr && SDL_LockSurface(word) == 0) {
        // Blended text is 32-bit ARGB: any pixel with alpha is ink.
        for (int y = 0; y < word->h && !inked; ++y) {
            // Rows are found by pitch, in bytes, since a row may be padded beyond its width.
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

/// The faces in one folder, by their file names in the DejaVu release.
std::optional<FontFiles> FilesIn(const std::string& folder) {
    FontFiles files{folder + "/DejaVuSans.ttf", folder + "/DejaVuSans-Bold.ttf"};
    if (!IsFile(files.regular)) {
        return std::nullopt;
    }
    if (!IsFile(files.bold)) {
        files.bold = files.regular;
    }
    return files;
}

#ifdef BINGO_HAVE_FONTCONFIG
constexpr const char* kFamily = "DejaVu Sans";

// A font can carry several family names, so each is compared until the index runs out.
bool IsFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (std::strcmp(reinterpret_cast<const char*>(name), family) == 0) {
            return true;
        }
    }
    return false;
}

/// The file of the family's upright, normal-width face of at least the weight; fontconfig
/// always offers some font, so another family or a lighter face counts as none.
std::optional<std::string> MatchFace(FcConfig* config, int weight) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return std::nullopt;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the properties left unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    int got = 0;
    // The match is only the closest font, so it is checked again here. A system with just the
    // regular face offers it for the bold request too, but its weight is below the one asked for,
    // and the result is empty.
    if (IsFamily(font, kFamily) && FcPatternGetInteger(font, FC_WEIGHT, 0, &got) == FcResultMatch &&
        got >= weight && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
        IsFile(reinterpret_cast<const char*>(path))) {
        // path points into the pattern, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    FcPatternDestroy(font);
    return file;
}

/// DejaVu Sans as the system's font configuration knows it. A configuration of our own,
/// destroyed after, so nothing of fontconfig stays in the program.
std::optional<FontFiles> FilesFromFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    std::optional<FontFiles> files;
    if (const std::optional<std::string> regular = MatchFace(config, FC_WEIGHT_REGULAR)) {
        const std::optional<std::string> bold = MatchFace(config, FC_WEIGHT_BOLD);
        // The paths are already copies, so they outlive the configuration destroyed below.
        files = FontFiles{*regular, bold.value_or(*regular)};
    }
    FcConfigDestroy(config);
    return files;
}
#endif

}  // namespace

// Stops at the first face that fails, so error names that one. error must not be null here, while
// FindFontFiles accepts null.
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
    // A folder without the regular face gives nothing, even when the system has the font
    // elsewhere.
    if (!folder.empty()) {
        std::optional<FontFiles> files = FilesIn(folder);
        if (!files && error != nullptr) {
            *error = "font not found: " + folder +
                     "/DejaVuSans.ttf (install the Debian package fonts-dejavu-core, or set "
                     "the font folder)";
        }
        return files;
    }
#ifdef BINGO_HAVE_FONTCONFIG
    std::optional<FontFiles> files = FilesFromFontconfig();
    const std::string where = "fontconfig knows no DejaVu Sans";
#else
    std::optional<FontFiles> files = FilesIn(kDefaultFontFolder);
    const std::string where = std::string(kDefaultFontFolder) + "/DejaVuSans.ttf";
#endif
    if (!files && error != nullptr) {
        *error = "font not found: " + where +
                 " (install the Debian package fonts-dejavu-core, or pass --fonts with the "
                 "folder holding DejaVuSans.ttf)";
    }
    return files;
}

// Follows the same build switch as FindFontFiles, so the two must change together.
std::string DefaultFontPlace() {
#ifdef BINGO_HAVE_FONTCONFIG
    return "DejaVu Sans as fontconfig finds it";
#else
    return kDefaultFontFolder;
#endif
}

}  // namespace bingo
