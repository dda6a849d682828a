/*
 * Builds the preference path from the environment: an absolute XDG_DATA_HOME wins, otherwise HOME
 * is used, and the current folder when HOME is unset or empty.
 */
#include "platform/Services.h"

#include <cstdlib>

namespace bingo {

std::string DefaultPreferencePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/videobingo/preferences.txt";
    }
    const char* home = std::getenv("HOME");
    const std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return base + "/.local/share/videobingo/preferences.txt";
}

}  // namespace bingo
