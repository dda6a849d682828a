#pragma once

#include <string>

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/DeviceLanguage.h"
#include "platform/PreferenceStore.h"
#include "platform/RandomSource.h"

namespace bingo {

/// The platform services a component needs, passed in by its creator. Not owned.
struct Services {
    RandomSource* random = nullptr;
    PreferenceStore* store = nullptr;
    Clock* clock = nullptr;
    DebugLog* log = nullptr;
    /// The device's preferred language; null reads as English.
    DeviceLanguage* language = nullptr;
};

/// Where the desktop preference file lives: $XDG_DATA_HOME (or ~/.local/share)
/// /videobingo/preferences.txt.
std::string DefaultPreferencePath();

}  // namespace bingo
