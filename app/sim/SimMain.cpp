/*
 * Takes a simulation from its command line to its written summary, in one process or several.
 * SimMain reads the arguments, or passes them to the merge, and SimRun settles the seed, plays and
 * writes. In a chunked run every process plays its own share through RunCheckpointed, but only
 * rank 0 opens the output, shows progress and builds rows. The output is opened before any hand is
 * played, so a file that cannot be written ends the run early.
 */
#include "app/sim/SimMain.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "app/sim/LocalCluster.h"
#include "app/sim/ProgressBar.h"
#include "app/sim/RngStream.h"
#include "app/sim/SimMerge.h"
#include "app/sim/SimOutput.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The in-game run on one game object, written as it goes.
int MainSequential(const SimOptions& options, std::ostream& out, std::ostream& err,
                   bool showProgress, SimOutput& output) {
    ProgressBar progress(err, showProgress, options.hands);
    SimRunInfo info;
    info.options = options;
    SimRow row{options, {}};
    const auto start = std::chrono::steady_clock::now();
    row.totals = RunSequential(options, out, progress, row.trace);
    info.seconds = SecondsSince(start);
    // The bar is closed before the summary is written, since both may go to the same terminal.
    progress.Finish();
    row.precisionReached =
        options.precision > 0.0 &&
        SimCheckpoints::Reached(row.totals, options.precision, options.confidenceLevel);
    return output.Write({row}, info, false, nullptr, out, err);
}

/// This process's share: its rank's of the shard's, the shard taking every shards-th chunk.
SimShare ShareOf(const SimOptions& options, SimShare cluster) {
    if (options.shards == 0) {
        return cluster;
    }
    // Shard 2 of 3 on rank 1 of 4 processes becomes 2 - 1 + 3 * 1 = 4 of 12. The shard owns chunks
    // 1, 4, 7, 10, 13 and so on, and its four ranks start at 1, 4, 7 and 10 in steps of 12, so
    // they split it without overlap.
    return {options.shard - 1 + options.shards * cluster.rank, options.shards * cluster.size};
}

}  // namespace

int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal, SimCluster& cluster) {
    const SimShare processes = cluster.Share();
    const bool writer = processes.rank == 0;
    if (argc >= 2 && std::string_view(argv[1]) == "merge") {
        // Files in, files out: one process does it all.
        return writer ? MergeMain(argc - 1, argv + 1, out, err) : 0;
    }
    // The standard lets hardware_concurrency return 0 when the count is unknown; one core is
    // assumed then.
    const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
    SimParse parse = ParseSimArguments(argc, argv, cores > 0 ? cores : 1);
    if (!parse.run) {
        if (writer) {
            (parse.exitCode == 0 ? out : err) << parse.text << '\n';
        }
        return parse.exitCode;
    }
    return SimRun(parse.options, out, err, errIsTerminal, cluster);
}

int SimRun(SimOptions options, std::ostream& out, std::ostream& err, bool errIsTerminal,
           SimCluster& cluster) {
    const SimShare processes = cluster.Share();
    const bool writer = processes.rank == 0;
    if (!options.seedGiven) {
        options.seed = XoshiroRandom::EntropySeed();
    }
    // Every process calls this before any of them returns or starts to play, because each may have
    // drawn a different seed above.
    options.seed = cluster.AgreeSeed(options.seed);
    if (options.rngStream) {
        if (writer) {
            WriteRngStream(options.seed, out, -1);
        }
        return 0;
    }

    SimOutput output;
    if (writer && !output.Open(options, err)) {
        return 1;
    }
    const bool showProgress = writer && errIsTerminal && !options.quiet;
    if (showProgress) {
        err << "bingo-sim: seed " << options.seed << '\n';
    }
    if (options.sequential) {
        // One game object cannot be shared: rank 0 plays it all.
        return writer ? MainSequential(options, out, err, showProgress, output) : 0;
    }

    const std::vector<SimOptions> configs = SweepConfigurations(options);
    const SimShare share = ShareOf(options, processes);
    ProgressBar progress(err, showProgress, ShareHands(configs, share));
    const auto start = std::chrono::steady_clock::now();
    // runs[c] holds the checkpoints of configs[c]; the rows below pair them by index.
    const std::vector<SimCheckpoints> runs =
        RunCheckpointed(configs, options.threads, share, cluster, progress);
    progress.Finish();
    if (!writer) {
        return 0;
    }
    SimRunInfo info;
    info.options = options;
    info.seconds = SecondsSince(start);
    info.processes = processes.size;
    int64_t chunks = 0;
    for (const SimOptions& config : configs) {
        chunks += ChunkCount(config);
    }
    // Threads beyond the chunks of one share would have nothing to play and are not counted. With
    // 10 chunks and a share size of 4, (10 + 3) / 4 = 3, so 8 threads asked for are reported as 3.
    info.threads = std::min<int64_t>(options.threads,
                                     std::max<int64_t>(1, (chunks + share.size - 1) / share.size));
    std::vector<SimRow> rows;
    for (size_t c = 0; c < configs.size(); ++c) {
        SimRow row{configs[c], runs[c].Sum()};
        row.trace = runs[c].Trace(options.confidenceLevel);
        // A shard judges its own share; it stopped early only where that said reached.
        row.precisionReached =
            options.precision > 0.0 &&
            (options.shards > 1
                 ? runs[c].parts.size() < runs[c].ends.size()
                 : SimCheckpoints::Reached(row.totals, options.precision, options.confidenceLevel));
        rows.push_back(std::move(row));
    }
    // A run with --shard 1/1 still writes a part that merge can read; a run without shards passes
    // null.
    const nlohmann::json part = options.shards > 0
                                    ? nlohmann::json{{"part", PartJson(options, runs, info)}}
                                    : nlohmann::json(nullptr);
    return output.Write(rows, info, options.IsSweep(), part, out, err);
}

int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal) {
    LocalCluster alone;
    return SimMain(argc, argv, out, err, errIsTerminal, alone);
}

}  // namespace bingo
