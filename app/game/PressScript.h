#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

/// One scripted press: in frame `frame` (counted from 1), press button `button`.
struct PressStep {
    int32_t frame = 0;
    int32_t button = -1;
    std::string command;
};

/// Reads a press script: "FRAME:COMMAND" pairs separated by commas, spaces or line breaks,
/// '#' starting a comment to the end of its line, as in "60:play, 400:extra". Commands are
/// the play screen's: bet, cards, numbers, extra, play, speed, auto. Frames run from 1 to
/// maxFrame; the steps come back ordered by frame, presses of the same frame in script order.
/// Nothing, with error set, when a pair cannot be read.
std::optional<std::vector<PressStep>> ParsePressScript(std::string_view text, int32_t maxFrame,
                                                       std::string* error);

}  // namespace bingo
