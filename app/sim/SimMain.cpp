#include "app/sim/SimMain.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "app/sim/LocalCluster.h"
#include "app/sim/ProgressBar.h"
#include "app/sim/RngStream.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "platform/OutputFile.h"
#include "platform/SafeFile.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

namespace {

constexpr int kWriteError = 1;

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The in-game run on one game object, written as it goes.
int MainSequential(const SimOptions& options, std::ostream& out, std::ostream& err,
                   bool showProgress, std::string* csv) {
    ProgressBar progress(err, showProgress, options.hands);
    SimRunInfo info;
    info.options = options;
    const auto start = std::chrono::steady_clock::now();
    const SimTotals totals = RunSequential(options, out, progress);
    info.seconds = SecondsSince(start);
    progress.Finish();
    if (options.json) {
        out << SummaryJson(totals, info).dump() << '\n';
    } else {
        out << SummaryText(totals, info);
    }
    if (csv != nullptr) {
        *csv = RowsCsv({SimRow{options, totals}}, info);
    }
    return 0;
}

}  // namespace

int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal, SimCluster& cluster) {
    const SimShare share = cluster.Share();
    const bool writer = share.rank == 0;
    const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
    SimParse parse = ParseSimArguments(argc, argv, cores > 0 ? cores : 1);
    if (!parse.run) {
        if (writer) {
            (parse.exitCode == 0 ? out : err) << parse.text << '\n';
        }
        return parse.exitCode;
    }
    SimOptions& options = parse.options;
    if (!options.seedGiven) {
        options.seed = XoshiroRandom::EntropySeed();
    }
    options.seed = cluster.AgreeSeed(options.seed);
    if (options.rngStream) {
        if (writer) {
            WriteRngStream(options.seed, out, -1);
        }
        return 0;
    }

    // The CSV file is judged before the run, so that a file that must not be written stops
    // it at once; its rows replace it in one step after the run, so a stopped run leaves the
    // old file as it was.
    std::optional<std::string> csvTarget;
    if (writer && !options.csvPath.empty()) {
        std::string why;
        csvTarget = OutputFile::Target(options.csvPath, &why);
        if (!csvTarget) {
            err << "bingo-sim: cannot write the CSV file \"" << options.csvPath << "\": it " << why
                << "\n";
            return kWriteError;
        }
        RemoveStaleTemporaries(*csvTarget);
    }
    std::string csv;
    std::string* csvOut = csvTarget ? &csv : nullptr;
    const bool showProgress = writer && errIsTerminal && !options.quiet;
    if (showProgress) {
        err << "bingo-sim: seed " << options.seed << '\n';
    }

    int code = 0;
    if (options.sequential) {
        // One game object cannot be shared: rank 0 plays it all.
        if (writer) {
            code = MainSequential(options, out, err, showProgress, csvOut);
        }
    } else {
        const std::vector<SimOptions> configs = SweepConfigurations(options);
        ProgressBar progress(err, showProgress, ShareHands(configs, share));
        const auto start = std::chrono::steady_clock::now();
        std::vector<SimTotals> totals =
            RunConfigurations(configs, options.threads, share, progress);
        cluster.Reduce(totals);
        progress.Finish();
        if (!writer) {
            return 0;
        }
        SimRunInfo info;
        info.options = options;
        info.seconds = SecondsSince(start);
        info.processes = share.size;
        int64_t chunks = 0;
        for (const SimOptions& config : configs) {
            chunks += ChunkCount(config);
        }
        info.threads = std::min<int64_t>(options.threads, (chunks + share.size - 1) / share.size);
        std::vector<SimRow> rows;
        for (size_t c = 0; c < configs.size(); ++c) {
            rows.push_back({configs[c], totals[c]});
        }
        if (!options.IsSweep()) {
            out << (options.json ? SummaryJson(totals.front(), info).dump() + "\n"
                                 : SummaryText(totals.front(), info));
        } else {
            out << (options.json ? SweepJson(rows, info).dump() + "\n" : SweepText(rows, info));
        }
        if (csvOut != nullptr) {
            *csvOut = RowsCsv(rows, info);
        }
    }
    out.flush();
    std::string why;
    if (csvOut != nullptr && !ReplaceFile(*csvTarget, csv, &why)) {
        err << "bingo-sim: cannot write the CSV file \"" << options.csvPath << "\": " << why
            << "\n";
        return kWriteError;
    }
    return code;
}

int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal) {
    LocalCluster alone;
    return SimMain(argc, argv, out, err, errIsTerminal, alone);
}

}  // namespace bingo
