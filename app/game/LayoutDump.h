#pragma once

#include <string>
#include <vector>

#include "runtime/ElementRecords.h"

namespace bingo {

/// The records as the JSON list that --layout-dump writes: one object per element with its
/// path, name, x, y, width, height (CSS px), text, fontSize (CSS px, 0 without a text),
/// button, pressable and looksDisabled.
std::string LayoutJson(const std::vector<ElementRecord>& records);

/// Writes LayoutJson(records) to path; false, with error saying why, when it cannot.
bool WriteLayoutDump(const std::string& path, const std::vector<ElementRecord>& records,
                     std::string* error);

}  // namespace bingo
