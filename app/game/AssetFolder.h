#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bingo {

/// The folders the sprites and sounds may be in, relative to the folder holding the program
/// so that a moved build or install still finds them: first where an install puts them,
/// then where the build writes them (in a browser, the page's own folder).
std::vector<std::string> AssetFolderCandidates(const std::string& programFolder);

/// The first of folders that holds a sprites/ folder; nothing when none does.
std::optional<std::string> FirstAssetFolder(const std::vector<std::string>& folders);

}  // namespace bingo
