#pragma once

#include <iosfwd>
#include <string>

namespace bingo {

/// The whole of videobingo: reads the arguments, starts SDL, shows the screen in a window
/// (or on a software canvas with --headless) and returns the exit code: 0 when it ran, 1
/// when something it needs is missing, 2 for bad arguments.
int GameMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

/// The file of the last hands played, beside the preference file: "preferences.txt" keeps
/// them in "preferences-recall.txt".
std::string RecallPath(const std::string& preferences);

}  // namespace bingo
