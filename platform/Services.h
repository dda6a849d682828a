#pragma once

#include <string>

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/PreferenceStore.h"
#include "platform/RandomSource.h"

namespace bingo {

/// The platform services a component needs, passed in by its creator. Not owned.
struct Services {
    RandomSource* random = nullptr;
    PreferenceStore* store = nullptr;
    Clock* clock = nullptr;
    DebugLog* log = nullptr;
};

/// The desktop services: entropy-seeded generator, the player's preference file, the system
/// clock and standard error. Built on first use and kept for the whole run.
Services DesktopServices();

/// Where the desktop preference file lives: $XDG_DATA_HOME (or ~/.local/share)
/// /videobingo/preferences.txt, unless the app has set another path before first use.
std::string DefaultPreferencePath();

/// Lets the app choose the preference file (for example the windowing layer's per-app
/// folder) before DesktopServices() is first called. Ignored afterwards.
void SetDesktopPreferencePath(const std::string& path);

}  // namespace bingo
