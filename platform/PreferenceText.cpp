#include "platform/PreferenceText.h"

#include <charconv>
#include <limits>

namespace bingo {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

/// The whole text as a signed 32-bit decimal number, or false.
bool ReadValue(std::string_view number, int32_t* value) {
    int64_t wide = 0;
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(number.data(), last, wide);
    if (number.empty() || error != std::errc() || end != last ||
        wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    *value = static_cast<int32_t>(wide);
    return true;
}

}  // namespace

bool ValidPreferenceKey(std::string_view key) {
    if (key.empty() || key.size() > 64) {
        return false;
    }
    for (const char c : key) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

PreferenceText ParsePreferenceText(std::string_view text) {
    PreferenceText out;
    int32_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
        const std::string_view number =
            eq == std::string_view::npos ? std::string_view() : Trim(line.substr(eq + 1));
        int32_t value = 0;
        if (!ValidPreferenceKey(key) || !ReadValue(number, &value)) {
            out.damagedLines.push_back(lineNumber);
            if (ValidPreferenceKey(key)) {
                out.values.erase(std::string(key));
            }
            continue;
        }
        out.values[std::string(key)] = value;
    }
    return out;
}

std::string FormatPreferenceText(const std::map<std::string, int32_t>& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

}  // namespace bingo
