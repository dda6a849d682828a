/*
 * Converts between a map of numbers and its "KEY=VALUE" text. Parsing checks each key with
 * ValidPreferenceKey, but formatting writes keys as they come, so a caller must store only valid
 * ones for the text to read back.
 */
#include "platform/PreferenceText.h"

#include <optional>

#include "platform/KeyValueText.h"
#include "platform/TextNumbers.h"

namespace bingo {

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
    ForEachKeyValueLine(text, [&out](const KeyValueLine& line) {
        const std::optional<int32_t> value = ParseWhole<int32_t>(line.value);
        if (!ValidPreferenceKey(line.key) || !line.hasEquals || !value) {
            out.damagedLines.push_back(line.number);
            if (ValidPreferenceKey(line.key)) {
                out.values.erase(std::string(line.key));
            }
            return true;
        }
        out.values[std::string(line.key)] = *value;
        return true;
    });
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
