#pragma once

#include <optional>
#include <string>

namespace bingo {

/// SDL's per-application writable folder (created if missing), ending in a path separator;
/// nothing when SDL cannot provide one.
std::optional<std::string> SdlPreferenceFolder(const std::string& organisation,
                                               const std::string& application);

}  // namespace bingo
