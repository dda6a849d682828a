#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugLog.h"

namespace bingo {

/// What the libraries under SDL print on their own (ALSA's errors, Wayland's warnings, SDL's
/// log), caught before it reaches the terminal. Lines are held until the program forwards them
/// to its debug log or sums them up in a line of its own. One per process: the libraries'
/// handlers are process-wide and take no context.
class LibraryChatter {
public:
    /// Installs the catchers in the libraries this system has; later calls do nothing.
    static void Catch();

    /// Records one line from source ("ALSA", "Wayland", "SDL"), as "source: text".
    static void Add(std::string_view source, std::string_view text);

    /// The held lines, oldest first, and no longer held.
    static std::vector<std::string> Take();

    /// From now on each line goes straight to log; nullptr: held again. The log must outlive
    /// the forwarding, and lines may come from the audio thread.
    static void Forward(DebugLog* log);

    /// At most this many lines are held; the oldest give way.
    static constexpr std::size_t kHeldLines = 64;
};

}  // namespace bingo
