/*
 * Copies out the captured lines that start with a prefix, in the order they were written; an empty
 * prefix matches every line.
 */
#include "platform/CapturedLog.h"

namespace bingo {

std::vector<std::string> CapturedLog::WithPrefix(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
        if (std::string_view(line).substr(0, prefix.size()) == prefix) {
            found.push_back(line);
        }
    }
    return found;
}

}  // namespace bingo
