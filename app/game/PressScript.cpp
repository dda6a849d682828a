/*
 * Turns press script text into steps ordered by frame. Comments are blanked first, then the text
 * is cut at separators, and each piece is split into a frame number and a command word that is
 * looked up among the keys and buttons. The first piece that cannot be read ends the parse with an
 * error, so a caller gets the whole script or nothing.
 */
#include "app/game/PressScript.h"

#include <algorithm>

#include "platform/TextNumbers.h"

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
        // A comment becomes spaces of equal length, its '#' included, so a word directly before it
        // still ends there: "60:quit#now" leaves "60:quit" and four spaces. The line break itself
        // is kept.
        out.push_back(comment ? ' ' : c);
    }
    return out;
}

// Joins the words of both button tables for the error message, so a word added to either shows up
// there too.
std::string ButtonNames() {
    std::string names;
    for (const PlayButtonInfo& button : kPlayButtons) {
        names += (names.empty() ? "" : ", ") + std::string(button.name);
    }
    for (const PressCommand& command : kPressCommands) {
        names += (names.empty() ? "" : ", ") + std::string(command.name);
    }
    return names;
}

/// Fills the step's kind, button or key from its command word; false when it is none.
bool ReadCommand(PressStep& step) {
    const std::string_view command = step.command;
    if (command == "quit") {
        step.kind = PressKind::Quit;
        return true;
    }
    // Any word with this prefix is settled here: an unknown key name fails and is never tried as a
    // button.
    if (command.starts_with("key:")) {
        const std::optional<Key> key = PressKeyOf(command.substr(4));
        step.kind = PressKind::Key;
        step.key = key.value_or(Key::Other);
        return key.has_value();
    }
    // A play button's index serves directly as the target, since the targets of the other commands
    // start at kPlayButtonCount.
    if (const int32_t button = PlayButtonNamed(command); button >= 0) {
        step.kind = PressKind::Button;
        step.target = button;
        return true;
    }
    for (const PressCommand& known : kPressCommands) {
        if (known.name == command) {
            step.kind = PressKind::Button;
            step.target = known.target;
            return true;
        }
    }
    return false;
}

// Reads one piece without separators; error must not be null, as it is written unchecked on
// failure.
std::optional<PressStep> ParsePair(std::string_view pair, int32_t maxFrame, std::string* error) {
    // Only the first colon splits, so "120:key:space" gives frame 120 and command "key:space".
    const std::size_t colon = pair.find(':');
    const std::string quoted = "\"" + std::string(pair) + "\"";
    if (colon == std::string_view::npos) {
        *error = "press " + quoted + " is not FRAME:COMMAND";
        return std::nullopt;
    }
    PressStep step;
    const std::optional<int32_t> frame = ParseWhole<int32_t>(pair.substr(0, colon), 1, maxFrame);
    step.frame = frame.value_or(0);
    if (!frame) {
        *error = "press " + quoted + ": the frame must be a whole number from 1 to " +
                 std::to_string(maxFrame);
        return std::nullopt;
    }
    step.command = std::string(pair.substr(colon + 1));
    // The command must be stored before this call, which reads it from the step and fills in the
    // rest.
    if (!ReadCommand(step)) {
        *error =
            "press " + quoted + ": the command must be a button (" + ButtonNames() +
            "), quit, or key:NAME with NAME space, enter, escape, back, left, right, up, down, "
            "tab, minus, plus or a letter a to z";
        return std::nullopt;
    }
    return step;
}

}  // namespace

static_assert(static_cast<int32_t>(Key::Z) - static_cast<int32_t>(Key::A) == 25,
              "the letter keys run from A to Z in order");

std::optional<Key> PressKeyOf(std::string_view name) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kNamed[] = {
        {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"back", Key::Back},
        {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},         {"down", Key::Down},
        {"tab", Key::Tab},     {"minus", Key::Minus}, {"plus", Key::Plus},
    };
    for (const Named& named : kNamed) {
        if (named.name == name) {
            return named.key;
        }
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Counts on from Key::A, so "c" gives Key::A + 2. This needs the letter keys to be
        // consecutive, which the assertion above guards.
        return static_cast<Key>(static_cast<int32_t>(Key::A) + (name[0] - 'a'));
    }
    return std::nullopt;
}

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
        // Separators at the end of the script leave an empty piece, which is skipped. An empty
        // script thus gives an empty list, not an error.
        if (end > at) {
            auto step = ParsePair(std::string_view(script).substr(at, end - at), maxFrame, error);
            if (!step) {
                return std::nullopt;
            }
            steps.push_back(std::move(*step));
        }
        at = end;
    }
    // The player stops at the first step that is not due yet, so the list must be in frame order.
    // The stable sort keeps script order within a frame: "9:quit, 5:extra, 5:back" becomes extra,
    // back, quit.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const PressStep& a, const PressStep& b) { return a.frame < b.frame; });
    return steps;
}

}  // namespace bingo
