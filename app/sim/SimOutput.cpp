/*
 * Judges the output files before a run and writes the results after it. Open resolves each path
 * that was given into a target, and Write uses those targets, so Open must come first. A file
 * without a target was not asked for and is passed over.
 */
#include "app/sim/SimOutput.h"

#include <fmt/chrono.h>

#include <ctime>

#include "app/sim/SimHtmlReport.h"
#include "platform/OutputFile.h"
#include "platform/SafeFile.h"

namespace bingo {

namespace {

/// Now, in UTC, as the report's date.
std::string UtcNow() {
    return fmt::format("{:%Y-%m-%d %H:%M UTC}", fmt::gmtime(std::time(nullptr)));
}

}  // namespace

bool SimOutput::Open(const SimOptions& options, std::ostream& err) {
    json_ = options.json;
    // Stops at the first refusal, so only one line reaches err.
    return Judge(jsonFile_, options.jsonPath, "JSON file", err) &&
           Judge(csv_, options.csvPath, "CSV file", err) &&
           Judge(report_, options.reportPath, "report", err);
}

bool SimOutput::Judge(File& file, const std::string& path, const char* what, std::ostream& err) {
    file.path = path;
    file.what = what;
    if (path.empty()) {
        return true;
    }
    std::string why;
    file.target = OutputFile::Target(path, &why);
    if (!file.target) {
        err << "bingo-sim: cannot write the " << what << " \"" << path << "\": it " << why << "\n";
        return false;
    }
    RemoveStaleTemporaries(*file.target);
    return true;
}

bool SimOutput::Replace(const File& file, const std::string& bytes, std::ostream& err) {
    std::string why;
    if (file.target && !ReplaceFile(*file.target, bytes, &why)) {
        err << "bingo-sim: cannot write the " << file.what << " \"" << file.path << "\": " << why
            << "\n";
        return false;
    }
    return true;
}

int SimOutput::Write(const std::vector<SimRow>& rows, const SimRunInfo& info, bool sweep,
                     const nlohmann::json& extra, std::ostream& out, std::ostream& err) {
    nlohmann::json json;
    // The HTML report is drawn from the same JSON, so it is built for a report even without
    // --json.
    if (json_ || report_.target) {
        json = sweep ? SweepJson(rows, info) : SummaryJson(rows.front(), info);
        // A field in extra replaces one of the same name; a null extra adds nothing.
        if (extra.is_object()) {
            json.update(extra);
        }
    }
    // The JSON goes to standard output unless a file was named; the text then stays there.
    if (json_ && !jsonFile_.target) {
        out << json.dump() << '\n';
    } else {
        out << (sweep ? SweepText(rows, info) : SummaryText(rows.front(), info));
    }
    out.flush();
    bool whole = Replace(jsonFile_, jsonFile_.target ? json.dump() + "\n" : "", err);
    // Replace stands before && whole so that a failure with one file does not keep the next from
    // being written.
    whole = Replace(csv_, csv_.target ? RowsCsv(rows, info) : "", err) && whole;
    whole = Replace(report_, report_.target ? ReportHtml(json, UtcNow()) : "", err) && whole;
    return whole ? 0 : 1;
}

}  // namespace bingo
