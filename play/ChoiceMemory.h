#pragma once

#include "platform/PreferenceStore.h"
#include "play/PlayerChoices.h"

namespace bingo {

/// The player's choices as the game last saw them, and the store they are kept in: each
/// screen that changes one writes it here and saves; at start they are read back once.
class ChoiceMemory {
public:
    /// Reads the choices from store (not owned; null: memory only).
    explicit ChoiceMemory(PreferenceStore* store);

    PlayerChoices choices;

    /// Writes the choices that are set.
    void Save();

private:
    PreferenceStore* store_;
};

}  // namespace bingo
