#include "app/game/PressScript.h"

#include <algorithm>
#include <charconv>

#include "layout/PlayScreenLayout.h"

namespace bingo {

namespace {

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The script without its comments.
std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool comment = false;
    for (const char c : text) {
        if (c == '#') {
            comment = true;
        } else if (c == '\n') {
            comment = false;
        }
        out.push_back(comment ? ' ' : c);
    }
    return out;
}

std::optional<PressStep> ParsePair(std::string_view pair, int32_t maxFrame, std::string* error) {
    const std::size_t colon = pair.find(':');
    const std::string quoted = "\"" + std::string(pair) + "\"";
    if (colon == std::string_view::npos) {
        *error = "press " + quoted + " is not FRAME:COMMAND";
        return std::nullopt;
    }
    PressStep step;
    const std::string_view frame = pair.substr(0, colon);
    const auto [end, failure] =
        std::from_chars(frame.data(), frame.data() + frame.size(), step.frame);
    if (frame.empty() || failure != std::errc() || end != frame.data() + frame.size() ||
        step.frame < 1 || step.frame > maxFrame) {
        *error = "press " + quoted + ": the frame must be a whole number from 1 to " +
                 std::to_string(maxFrame);
        return std::nullopt;
    }
    step.command = std::string(pair.substr(colon + 1));
    step.button = PlayCommandButton(step.command);
    if (step.button < 0) {
        std::string names;
        for (const PlayCommand& command : kPlayCommands) {
            names += (names.empty() ? "" : ", ") + std::string(command.name);
        }
        *error = "press " + quoted + ": the command must be one of " + names;
        return std::nullopt;
    }
    return step;
}

}  // namespace

std::optional<std::vector<PressStep>> ParsePressScript(std::string_view text, int32_t maxFrame,
                                                       std::string* error) {
    const std::string script = StripComments(text);
    std::vector<PressStep> steps;
    std::size_t at = 0;
    while (at < script.size()) {
        while (at < script.size() && IsSeparator(script[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < script.size() && !IsSeparator(script[end])) {
            ++end;
        }
        if (end > at) {
            auto step = ParsePair(std::string_view(script).substr(at, end - at), maxFrame, error);
            if (!step) {
                return std::nullopt;
            }
            steps.push_back(std::move(*step));
        }
        at = end;
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const PressStep& a, const PressStep& b) { return a.frame < b.frame; });
    return steps;
}

}  // namespace bingo
