#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"

namespace bingo {

/// Where a run's results go: the summary (or a sweep's table) to standard output, as text or
/// JSON; the JSON to a file instead with --json FILE; the rows as CSV; the HTML report. The
/// files are judged before the run, so one that must not or cannot be written stops it
/// before any hand is played, and each is replaced in one step after it, so a stopped run
/// leaves the old file as it was.
class SimOutput {
public:
    /// Judges the files options name; false, with one line on err, when one is refused.
    bool Open(const SimOptions& options, std::ostream& err);

    /// Writes every output of the rows, a sweep's when sweep; extra's fields (a part, or what a
    /// merge added up) join the JSON. Returns 0, or 1 when a file could not be written.
    int Write(const std::vector<SimRow>& rows, const SimRunInfo& info, bool sweep,
              const nlohmann::json& extra, std::ostream& out, std::ostream& err);

private:
    struct File {
        /// As given, for messages.
        std::string path;
        const char* what = "";
        /// The file to replace; empty when none was asked for.
        std::optional<std::string> target;
    };

    static bool Judge(File& file, const std::string& path, const char* what, std::ostream& err);
    static bool Replace(const File& file, const std::string& bytes, std::ostream& err);

    bool json_ = false;
    File jsonFile_;
    File csv_;
    File report_;
};

}  // namespace bingo
