#include "runtime/sdl/FontFiles.h"

#include <filesystem>

namespace bingo {

namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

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
