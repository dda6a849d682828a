#include "platform/Services.h"

#include <cstdlib>
#include <memory>

#include "platform/FilePreferenceStore.h"
#include "platform/StderrLog.h"
#include "platform/SystemClock.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

namespace {

// The platform layer is the one place where process-wide state may live.
std::string& ChosenPreferencePath() {
    static std::string path;
    return path;
}

struct Desktop {
    StderrLog log;
    SystemClock clock;
    XoshiroRandom random;
    FilePreferenceStore store;

    Desktop()
        : store(ChosenPreferencePath().empty() ? DefaultPreferencePath() : ChosenPreferencePath(),
                log) {}
};

}  // namespace

std::string DefaultPreferencePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/videobingo/preferences.txt";
    }
    const char* home = std::getenv("HOME");
    const std::string base = home != nullptr && home[0] != '\0' ? home : ".";
    return base + "/.local/share/videobingo/preferences.txt";
}

void SetDesktopPreferencePath(const std::string& path) {
    ChosenPreferencePath() = path;
}

Services DesktopServices() {
    static Desktop desktop;
    return {&desktop.random, &desktop.store, &desktop.clock, &desktop.log};
}

}  // namespace bingo
