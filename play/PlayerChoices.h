#pragma once

#include <cstdint>
#include <optional>

#include "platform/PreferenceStore.h"

namespace bingo {

/// The choices a player expects to find as they left them: bet, open cards, ball speed,
/// automatic play's extra-ball limit, sound and language. Kept in the preference file under
/// keys of their own; a file without them (every file of older builds) gives nothing, and
/// the game starts as it always has.
struct PlayerChoices {
    std::optional<int32_t> bet;
    std::optional<int32_t> cardsOpen;
    std::optional<int32_t> speed;
    std::optional<int32_t> extraAuto;
    std::optional<bool> muted;
    /// 0 to 100.
    std::optional<int32_t> volume;
    /// 0 English, 1 Portuguese, 2 Spanish; nothing: the device's language.
    std::optional<int32_t> language;

    /// What store holds; a value out of its range reads as not chosen.
    static PlayerChoices Load(PreferenceStore& store);
    /// Writes the choices that are set, as one change.
    void Save(PreferenceStore& store) const;

    friend bool operator==(const PlayerChoices&, const PlayerChoices&) = default;
};

}  // namespace bingo
