#pragma once

#include <string>
#include <string_view>

namespace bingo {

/// The project's version, as "1.0.0".
std::string_view ProjectVersion();

/// The git commit the programs were built from, abbreviated, with "-modified" when files
/// differed from it; empty when they were not built from a git checkout.
std::string_view BuildCommit();

/// What --version prints: "PROGRAM 1.0.0 (git 0123456789ab)", or without the brackets when
/// there is no commit.
std::string VersionLine(std::string_view program);

}  // namespace bingo
