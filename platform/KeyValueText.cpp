/*
 * Trims by narrowing the view without copying, so the result is valid only while the caller's text
 * is.
 */
#include "platform/KeyValueText.h"

namespace bingo {

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace bingo
