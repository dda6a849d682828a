#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/sim/SimTotals.h"

namespace bingo {

/// Every counter of totals by name, the 128-bit sums as decimal text: what a part file keeps,
/// so that merged parts add up to exactly the totals of the whole run.
nlohmann::json TotalsToJson(const SimTotals& totals);

/// The totals that TotalsToJson wrote; nothing, and what is wrong in error, for anything else.
std::optional<SimTotals> TotalsFromJson(const nlohmann::json& json, std::string& error);

/// A 128-bit sum as decimal text, and back (nothing for text that is not one).
std::string WideToText(SimWide value);
std::optional<SimWide> WideFromText(const std::string& text);

}  // namespace bingo
