/*
 * Lists the folders that may hold the program's assets, in order of preference, and picks the
 * first that really has sprites.
 */
#include "app/game/AssetFolder.h"

#include <filesystem>

// Both are set by the build, relative to the program's folder.
#ifndef BINGO_INSTALLED_ASSETS
#define BINGO_INSTALLED_ASSETS "../share/videobingo"
#endif
#ifndef BINGO_BUILD_ASSETS
#define BINGO_BUILD_ASSETS "../assets"
#endif

namespace bingo {

std::vector<std::string> AssetFolderCandidates(const std::string& programFolder) {
    const std::filesystem::path base(programFolder);
    std::vector<std::string> folders;
    for (const char* relative : {BINGO_INSTALLED_ASSETS, BINGO_BUILD_ASSETS}) {
        // Resolved as text, without touching the disk: "/opt/bin" with "../assets" gives
        // "/opt/assets". An absolute relative part replaces the base.
        folders.push_back((base / relative).lexically_normal().string());
    }
    return folders;
}

std::optional<std::string> FirstAssetFolder(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code ec;
        // With ec, a folder that cannot be examined is passed over instead of throwing.
        if (std::filesystem::is_directory(std::filesystem::path(folder) / "sprites", ec)) {
            return folder;
        }
    }
    return std::nullopt;
}

}  // namespace bingo
