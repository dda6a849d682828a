#pragma once

#include <cstdint>
#include <optional>

#include "platform/PreferenceStore.h"

namespace bingo {

/// The choices a player expects to find as they left them: bet, open cards, ball speed,
/// sound, language, calm mode and captions. Kept in the preference file under keys of their
/// own; a file without them (every file of older builds) gives nothing, and the game starts as
/// it always has. Automatic play's extra-ball limit is not among them: it starts at 30 on every
/// run, and the key that builds before this one wrote for it is left alone.
struct PlayerChoices {
    std::optional<int32_t> bet;
    std::optional<int32_t> cardsOpen;
    std::optional<int32_t> speed;
    std::optional<bool> muted;
    /// 0 to 100.
    std::optional<int32_t> volume;
    /// 0 English, 1 Portuguese, 2 Spanish; nothing: the device's language.
    std::optional<int32_t> language;
    /// Calm mode and the caption line, as switched on the menu; nothing: never switched.
    std::optional<bool> calm;
    std::optional<bool> captions;

    /// What store holds; a value out of its range reads as not chosen.
    static PlayerChoices Load(PreferenceStore& store);
    /// Writes the choices that are set, as one change.
    void Save(PreferenceStore& store) const;

    friend bool operator==(const PlayerChoices&, const PlayerChoices&) = default;
};

}  // namespace bingo
