/*
 * Loads the choices at construction and writes them back on Save, skipping both without a store.
 */
#include "play/ChoiceMemory.h"

namespace bingo {

ChoiceMemory::ChoiceMemory(PreferenceStore* store) : store_(store) {
    if (store_ != nullptr) {
        choices = PlayerChoices::Load(*store_);
    }
}

void ChoiceMemory::Save() {
    if (store_ != nullptr) {
        choices.Save(*store_);
    }
}

}  // namespace bingo
