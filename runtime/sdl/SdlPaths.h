#pragma once

#include <optional>
#include <string>

namespace bingo {

/// SDL's per-application writable folder (created if missing), ending in a path separator;
/// nothing when SDL cannot provide one.
std::optional<std::string> SdlPreferenceFolder(const std::string& organisation,
                                               const std::string& application);

/// The folder holding the running program, links resolved, ending in a path separator;
/// nothing when the system does not say.
std::optional<std::string> SdlProgramFolder();

/// The folder for the application's configuration, ending in a path separator (not created):
/// on freedesktop systems $XDG_CONFIG_HOME/application/ ($HOME/.config/application/ when that
/// is unset or not absolute); elsewhere, and without a home, the preference folder.
std::optional<std::string> ConfigurationFolder(const std::string& application);

}  // namespace bingo
