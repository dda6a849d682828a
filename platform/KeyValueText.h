#pragma once

#include <cstdint>
#include <string_view>

namespace bingo {

/// One line of a "KEY=value" text, blanks (spaces, tabs, a CR) trimmed from both ends of the
/// line, the key and the value.
struct KeyValueLine {
    /// From 1.
    int32_t number = 0;
    std::string_view key;
    std::string_view value;
    /// False for a line without '=' (its text is then the key).
    bool hasEquals = false;
};

std::string_view TrimBlanks(std::string_view text);

/// Calls visit(line) for every line of text but the empty ones and those starting with
/// '#', in order, until visit returns false. The preference file and the settings file are
/// both read this way.
template <class Visit>
void ForEachKeyValueLine(std::string_view text, Visit visit) {
    int32_t number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = TrimBlanks(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const size_t eq = line.find('=');
        KeyValueLine out;
        out.number = number;
        out.hasEquals = eq != std::string_view::npos;
        out.key = out.hasEquals ? TrimBlanks(line.substr(0, eq)) : line;
        out.value = out.hasEquals ? TrimBlanks(line.substr(eq + 1)) : std::string_view();
        if (!visit(out)) {
            return;
        }
    }
}

}  // namespace bingo
