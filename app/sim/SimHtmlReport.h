#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace bingo {

/// A run as one self-contained HTML page, printable on A4: its identity (command line,
/// version, seed, date), the summary and every table, and plots of the return against the
/// hands played with its interval, the win distribution, the return by prize kind, of each
/// extra ball and by balance band, and for a sweep a grid of the return by cards and bet for
/// each extra-ball policy. Drawn from summary, what SummaryJson or SweepJson made; every
/// figure shown carries the JSON pointer of the figure it shows (data-json). No script, no
/// file or address outside it. date says when it was written.
std::string ReportHtml(const nlohmann::json& summary, const std::string& date);

}  // namespace bingo
