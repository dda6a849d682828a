#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo {

class GameCtrl;

/// What one sound tells, for a player who does not hear it.
struct SoundCaption {
    /// The clip's name in the sound set.
    std::string_view clip;
    /// The words in three languages ("Not enough credits|Créditos insuficientes|..."); a "%n" in
    /// them stands for the number the sound is about (the ball, the bet, ...).
    std::string_view text;
    /// How much it matters: a caption gives way to a newer one of the same weight or more at
    /// once, to a lighter one only after a while.
    int32_t weight = 0;
};

/// The caption of the clip of that name; nullptr for a clip the game does not know.
const SoundCaption* CaptionOfClip(std::string_view clip);

/// The caption's words for the moment the sound played, in three languages: the number it is
/// about written into each of them, the prize named, the more telling words where the game's
/// state gives them (the last extra ball; the speed, when speedChanged, for the clip that new
/// card numbers and a speed step share).
std::string CaptionWords(const SoundCaption& caption, const GameCtrl& game, bool speedChanged);

}  // namespace bingo
