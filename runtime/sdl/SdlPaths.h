#pragma once

#include <optional>
#include <string>
#include <vector>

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

/// The folders the application reads its settings from and keeps its files in, each ending
/// in a path separator: on freedesktop systems the configuration and data folders
/// ($XDG_CONFIG_HOME or $HOME/.config, $XDG_DATA_HOME or $HOME/.local/share) and their
/// application folders; elsewhere none (the system keeps them).
std::vector<std::string> PlayerFolders(const std::string& application);

}  // namespace bingo
