#pragma once

#include <optional>
#include <string>

namespace bingo {

/// The two faces of the user-interface font.
struct FontFiles {
    std::string regular;
    std::string bold;
};

/// Where Debian's fonts-dejavu-core puts DejaVu Sans, for systems without fontconfig.
inline constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";

/// DejaVuSans.ttf and DejaVuSans-Bold.ttf in `folder`; when it is empty, the DejaVu Sans
/// faces that fontconfig knows where the build has fontconfig, else those of the default
/// folder.
/// The bold face falls back to the regular one when only that is present. Nothing when the
/// regular face is missing; `error` then says where it was looked for and which package
/// provides it.
std::optional<FontFiles> FindFontFiles(const std::string& folder, std::string* error);

/// Opens each face and draws a word with it: false, with error naming the file, when one
/// cannot be opened or draws nothing (a damaged file would give a game without text). Needs
/// SDL_ttf started.
bool CheckFontFiles(const FontFiles& files, std::string* error);

/// Where FindFontFiles looks without a folder, for the help text.
std::string DefaultFontPlace();

}  // namespace bingo
