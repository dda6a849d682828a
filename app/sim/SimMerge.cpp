/*
 * Writes the totals of one shard as JSON and later adds such parts up to the whole run. MergeMain
 * reads each file with ReadPart, which rebuilds the run's options from the stored arguments, then
 * CheckShares proves that the parts are one complete run and puts them in share order.
 * MergeConfiguration then adds up each configuration checkpoint by checkpoint. Each step returns a
 * Refusal at the first problem, and no output is opened until all of them have passed. PartJson
 * and ReadPart must agree on the key names.
 */
#include "app/sim/SimMerge.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/sim/SimOutput.h"
#include "app/sim/SimRunner.h"
#include "app/sim/SimTotalsJson.h"

namespace bingo {

namespace {

// Returned for bad arguments and for parts that are refused; 1 is kept for output that cannot be
// opened.
constexpr int kUsageError = 2;
/// Far above any part (a sweep of every configuration to its last checkpoint is a few MB).
constexpr std::uintmax_t kPartBytesMax = uintmax_t{1} << 30;

/// One part file, read and checked on its own.
struct Part {
    std::string file;
    // Parsed from the part's own arguments, except chunkHands, which is taken from its field in
    // the file.
    SimOptions options;
    int64_t threads = 1;
    int64_t processes = 1;
    double seconds = 0.0;
    /// Per configuration, the totals between checkpoints as far as the share played.
    std::vector<std::vector<SimTotals>> parts;
};

/// The first problem found, as the one line merge prints.
struct Refusal {
    std::string message;
};

// Gives the named value, or nothing when it is absent or of another JSON type, so callers need no
// exception handling. The number 3 passes as an integer and as a double, while 3.0 passes only as
// a double.
template <class T>
std::optional<T> Field(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) {
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) {
            return std::nullopt;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!found->is_number_integer()) {
            return std::nullopt;
        }
    } else {
        if (!found->is_number()) {
            return std::nullopt;
        }
    }
    return found->get<T>();
}

std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code error;
    // On failure file_size returns the largest uintmax_t, so an unknown size is refused by the
    // same comparison as a file that is too large.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > kPartBytesMax || error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without reaching its end. An empty
    // file gets through as an empty string, which ReadPart then refuses because it does not parse.
    if (!in && !in.eof()) {
        return std::nullopt;
    }
    return text.str();
}

/// The configurations' totals of a part, checked against the run's checkpoints.
std::optional<Refusal> ReadTotals(const nlohmann::json& list, const std::string& file,
                                  const std::vector<SimOptions>& configs, Part& part) {
    const auto damaged = [&file](const std::string& what) {
        return Refusal{"bingo-sim: " + file + " is damaged: " + what};
    };
    // Entries carry no name of their configuration: entry c belongs to configs[c], so the count
    // has to match and the order is that of SweepConfigurations.
    if (!list.is_array() || list.size() != configs.size()) {
        return damaged("it does not hold one entry per configuration of its run");
    }
    for (size_t c = 0; c < configs.size(); ++c) {
        const nlohmann::json& entry = list[c];
        // The checkpoints are worked out again from the options and compared with the stored ones.
        // Totals are later added by checkpoint index, which is only right when index b covers the
        // same stretch of the run in each part.
        const std::vector<uint64_t> ends =
            SimCheckpoints::Ends(static_cast<uint64_t>(ChunkCount(configs[c])));
        if (!entry.is_object() || !entry.contains("ends") ||
            entry["ends"] != nlohmann::json(ends)) {
            return damaged(
                fmt::format("configuration {} has other checkpoints than its run", c + 1));
        }
        const auto found = entry.find("parts");
        // Only a run with a precision may stop early. With 10 checkpoints, such a part may hold 1
        // to 10 totals, and one without a precision must hold exactly 10. An empty list is refused
        // in both cases, so MergeConfiguration can rely on at least one.
        if (found == entry.end() || !found->is_array() || found->size() > ends.size() ||
            found->empty() || (configs[c].precision <= 0.0 && found->size() != ends.size())) {
            return damaged(fmt::format("configuration {} has no whole list of totals", c + 1));
        }
        std::vector<SimTotals> totals;
        for (const nlohmann::json& item : *found) {
            std::string why;
            const std::optional<SimTotals> t = TotalsFromJson(item, why);
            if (!t) {
                return damaged(why);
            }
            totals.push_back(*t);
        }
        part.parts.push_back(std::move(totals));
    }
    return std::nullopt;
}

/// Reads one part file: the share, its run read back from its arguments, and its totals.
std::optional<Refusal> ReadPart(const std::string& file, Part& part) {
    part.file = file;
    const std::optional<std::string> text = ReadWhole(file);
    if (!text) {
        return Refusal{"bingo-sim: cannot read the part \"" + file + "\""};
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is tested below together
    // with the other wrong shapes.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    const auto found = json.is_object() ? json.find("part") : json.end();
    if (json.is_discarded() || !json.is_object() || found == json.end() || !found->is_object()) {
        return Refusal{"bingo-sim: " + file +
                       " is not a part of a run (bingo-sim ... --shard K/N --json FILE)"};
    }
    const nlohmann::json& p = *found;
    const std::optional<std::string> version = Field<std::string>(p, "version");
    if (!version) {
        return Refusal{"bingo-sim: " + file + " is damaged: it names no version"};
    }
    // Checked before the arguments and totals are read, so a part from another version is reported
    // as that and not as damaged.
    if (*version != SimVersion()) {
        return Refusal{"bingo-sim: " + file + " was made by bingo-sim " + *version + "; this is " +
                       SimVersion() +
                       ", and only parts of the same version add up to the same run"};
    }
    const auto args = p.find("arguments");
    if (args == p.end() || !args->is_array() ||
        !std::all_of(args->begin(), args->end(), [](const auto& a) { return a.is_string(); })) {
        return Refusal{"bingo-sim: " + file + " is damaged: it holds no command"};
    }
    // The stored arguments leave out the program name, which the parser expects as its first word.
    std::vector<std::string> words{"bingo-sim"};
    for (const nlohmann::json& a : *args) {
        words.push_back(a.get<std::string>());
    }
    // The pointers are taken only once words is complete, because adding to it could move the
    // strings they point into.
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    // The core count of 1 only feeds the parser; the threads that really played are read from the
    // part further down.
    SimParse parse = ParseSimArguments(static_cast<int>(argv.size()), argv.data(), 1);
    if (!parse.run || parse.options.shards == 0 || parse.options.sequential) {
        return Refusal{"bingo-sim: " + file + " is damaged: its command is not a shard's: " +
                       ShellLine({words.begin() + 1, words.end()})};
    }
    part.options = parse.options;
    // The hands of a chunk are not an option; the part says what it was played with.
    const std::optional<int64_t> chunkHands = Field<int64_t>(p, "chunkHands");
    if (!chunkHands || *chunkHands < 1 || *chunkHands > INT32_MAX) {
        return Refusal{"bingo-sim: " + file + " is damaged: it names no size of its chunks"};
    }
    // Must be set before SweepConfigurations takes these options below, as the checkpoints and the
    // run's identity are worked out from them.
    part.options.chunkHands = *chunkHands;
    // An absent field compares unequal to any number, so it is refused just like a wrong one.
    if (Field<int32_t>(p, "shard") != part.options.shard ||
        Field<int32_t>(p, "shards") != part.options.shards) {
        return Refusal{"bingo-sim: " + file + " is damaged: its share is not its command's"};
    }
    // These three only describe how the part was played and do not enter the totals, so a missing
    // one gets a default instead of a refusal.
    part.threads = Field<int64_t>(p, "threads").value_or(1);
    part.processes = Field<int64_t>(p, "processes").value_or(1);
    part.seconds = Field<double>(p, "seconds").value_or(0.0);
    const auto configurations = p.find("configurations");
    if (configurations == p.end()) {
        return Refusal{"bingo-sim: " + file + " is damaged: it holds no totals"};
    }
    return ReadTotals(*configurations, file, SweepConfigurations(part.options), part);
}

std::string ShareName(int32_t shard, int32_t shards) {
    return fmt::format("{}/{}", shard, shards);
}

/// The parts, one per share, in share order; or the reason they are not one whole run.
std::optional<Refusal> CheckShares(std::vector<Part>& parts) {
    // This reference and the pointers in byShare point into parts, so they are used only before
    // the sort at the end reorders it.
    const Part& first = parts.front();
    const std::string identity = RunIdentity(first.options);
    std::map<int32_t, const Part*> byShare;
    for (const Part& p : parts) {
        if (RunIdentity(p.options) != identity) {
            return Refusal{"bingo-sim: " + p.file + " is a share of another run than " +
                           first.file + ": " + RunCommandLine(p.options.arguments) + ", not " +
                           RunCommandLine(first.options.arguments)};
        }
        // emplace keeps the entry already there, so on a duplicate at leads to the earlier file
        // and the message can name both.
        const auto [at, fresh] = byShare.emplace(p.options.shard, &p);
        if (!fresh) {
            return Refusal{"bingo-sim: " + p.file + " and " + at->second->file +
                           " are both share " + ShareName(p.options.shard, p.options.shards)};
        }
    }
    const int32_t shards = first.options.shards;
    // The identity includes the shard count, so all parts agree on it here, and duplicates are
    // already out. Finding every number from 1 to shards therefore proves the run complete. Parts
    // 1 and 3 of 3 give "share 2/3" missing, with 2 parts given of 3.
    for (int32_t k = 1; k <= shards; ++k) {
        if (byShare.count(k) == 0) {
            return Refusal{
                fmt::format("bingo-sim: share {} of the run is missing: {} parts given of {}",
                            ShareName(k, shards), parts.size(), shards)};
        }
    }
    std::sort(parts.begin(), parts.end(),
              [](const Part& a, const Part& b) { return a.options.shard < b.options.shard; });
    return std::nullopt;
}

/// Configuration c of the whole run from every part: all its checkpoints, or with a precision
/// up to the first where the run was known well enough, as one process would have stopped.
std::optional<Refusal> MergeConfiguration(const std::vector<Part>& parts, size_t c,
                                          const SimOptions& config, SimRow& row) {
    // Becomes the number of checkpoints that every part has reached; beyond it a sum would lack
    // some share's hands.
    size_t played = SIZE_MAX;
    const Part* shortest = nullptr;
    for (const Part& p : parts) {
        if (p.parts[c].size() < played) {
            played = p.parts[c].size();
            shortest = &p;
        }
    }
    const std::vector<uint64_t> ends =
        SimCheckpoints::Ends(static_cast<uint64_t>(ChunkCount(config)));
    SimCheckpoints merged;
    merged.ends = ends;
    bool reached = false;
    for (size_t b = 0; b < played && !reached; ++b) {
        SimTotals sum;
        // Each part holds only the hands between two checkpoints, so adding entry b of all parts
        // gives that stretch of the whole run. The precision is then judged on the sum of all
        // stretches so far, and whatever shards played after the first success is left out.
        for (const Part& p : parts) {
            sum.Merge(p.parts[c][b]);
        }
        merged.parts.push_back(sum);
        reached = config.precision > 0.0 &&
                  SimCheckpoints::Reached(merged.Sum(), config.precision, config.confidenceLevel);
    }
    if (!reached && played < ends.size()) {
        // A shard stopped on its own estimate before the run got there: it must play further.
        const uint64_t last = ends[played - 1];
        // Asks for at least a quarter more chunks, so that playing again makes real progress. If
        // the shortest part ended at 8 chunks, the next checkpoint must be at 8 + 2 + 1 = 11 or
        // later, or else the last one is taken. Its chunks times chunkHands, capped at the run's
        // hands, is the number suggested.
        const auto next = std::find_if(ends.begin(), ends.end(),
                                       [last](uint64_t e) { return e >= last + last / 4 + 1; });
        const int64_t hands =
            std::min(config.hands, static_cast<int64_t>(next == ends.end() ? ends.back() : *next) *
                                       config.chunkHands);
        return Refusal{fmt::format(
            "bingo-sim: {} stopped its share after the run's first {} hands, before the run "
            "came down to +/- {}; play it again with --shard-min-hands {} and merge again",
            shortest->file,
            std::min<int64_t>(config.hands, static_cast<int64_t>(last) * config.chunkHands),
            config.precision, hands)};
    }
    row.options = config;
    row.totals = merged.Sum();
    row.trace = merged.Trace(config.confidenceLevel);
    row.precisionReached = reached;
    return std::nullopt;
}

// Compares the files themselves and not their spelling, so a relative path or a link to a part is
// recognised. An output that does not exist yet gives false.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

// Stores the arguments rather than the parsed options, because ReadPart gets the options back by
// parsing them again. The chunk size is stored beside them as it is not an argument.
nlohmann::json PartJson(const SimOptions& options, const std::vector<SimCheckpoints>& runs,
                        const SimRunInfo& info) {
    nlohmann::json configurations = nlohmann::json::array();
    for (const SimCheckpoints& run : runs) {
        nlohmann::json parts = nlohmann::json::array();
        for (const SimTotals& t : run.parts) {
            parts.push_back(TotalsToJson(t));
        }
        configurations.push_back({{"ends", run.ends}, {"parts", parts}});
    }
    return {
        {"shard", options.shard},           {"shards", options.shards},
        {"version", SimVersion()},          {"arguments", options.arguments},
        {"chunkHands", options.chunkHands}, {"threads", info.threads},
        {"processes", info.processes},      {"seconds", info.seconds},
        {"configurations", configurations},
    };
}

// Two parts belong to one run when these strings are equal. The shard number, threads and output
// paths are left out because they may differ from share to share. The shard count is in, so a
// third of a run never mixes with a quarter of it.
std::string RunIdentity(const SimOptions& o) {
    nlohmann::json identity = {
        {"hands", o.hands},
        {"cards", o.cardsValues},
        {"bet", o.betValues},
        {"extra", o.extraValues},
        {"seed", o.seed},
        {"startBalance", o.startBalance},
        {"topUpBelow", o.topUpBelow},
        {"topUpAmount", o.topUpAmount},
        {"chunkHands", o.chunkHands},
        {"precision", o.precision},
        {"confidence", o.confidenceLevel},
        {"shards", o.shards},
    };
    return identity.dump();
}

// Drops what belongs to one share or its outputs and keeps the rest in order: from "x --shard 2/3
// --threads=8 --quiet y" only x and y remain.
std::string RunCommandLine(const std::vector<std::string>& arguments) {
    // Options whose value is the next word unless written with "=".
    static const char* const valued[] = {"--shard", "--shard-min-hands", "--csv", "--report",
                                         "--threads"};
    std::vector<std::string> kept;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const std::string name = a.substr(0, a.find('='));
        const bool withValue = name.size() < a.size();
        if (std::find(std::begin(valued), std::end(valued), name) != std::end(valued)) {
            // Written as "--shard 2/3" the value is a word of its own and is skipped too; written
            // as "--shard=2/3" it is already part of this word.
            i += withValue ? 0 : 1;
            continue;
        }
        if (name == "--json") {
            // Its file, when given, is the next word that is not an option.
            if (!withValue && i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
                ++i;
            }
            continue;
        }
        if (a != "--quiet") {
            kept.push_back(a);
        }
    }
    return ShellLine(kept);
}

int MergeMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app(
        "Adds up the parts of a run played with --shard K/N (one JSON file per share) and "
        "writes what the whole run in one process writes: its summary, JSON, CSV and report.",
        "bingo-sim merge");
    std::vector<std::string> files;
    SimOptions outputs;
    app.add_option("parts", files, "The parts, one per share, in any order")
        ->required()
        ->type_name("PART.json");
    // A plain flag here, unlike in a run, so a part's name after it is still read as a part.
    app.add_flag("--json", outputs.json, "Write the summary as one JSON object");
    app.add_option("--csv", outputs.csvPath, "Also write the rows to FILE as CSV")
        ->type_name("FILE");
    app.add_option("--report", outputs.reportPath, "Also write the HTML report to FILE")
        ->type_name("FILE");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "bingo-sim merge: " << error.what()
            << "\nRun bingo-sim merge --help for the options.\n";
        return kUsageError;
    }
    // Checked before anything is read or opened, since opening an output on top of a part could
    // destroy the only copy of that share.
    for (const std::string* output : {&outputs.csvPath, &outputs.reportPath}) {
        for (const std::string& file : files) {
            if (!output->empty() && SameFile(*output, file)) {
                err << "bingo-sim: merge would write over the part \"" << file << "\"\n";
                return kUsageError;
            }
        }
    }
    if (!outputs.csvPath.empty() && outputs.csvPath == outputs.reportPath) {
        err << "bingo-sim: --csv and --report must name different files\n";
        return kUsageError;
    }

    std::vector<Part> parts(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (const std::optional<Refusal> bad = ReadPart(files[i], parts[i])) {
            err << bad->message << '\n';
            return kUsageError;
        }
    }
    if (const std::optional<Refusal> bad = CheckShares(parts)) {
        err << bad->message << '\n';
        return kUsageError;
    }
    // After CheckShares the first part is share 1, whatever the order on the command line.
    SimOptions run = parts.front().options;
    const std::vector<SimOptions> configs = SweepConfigurations(run);
    std::vector<SimRow> rows(configs.size());
    // All configurations are merged before the output is opened, so a refusal in the last one
    // leaves existing files as they were.
    for (size_t c = 0; c < configs.size(); ++c) {
        if (const std::optional<Refusal> bad = MergeConfiguration(parts, c, configs[c], rows[c])) {
            err << bad->message << '\n';
            return kUsageError;
        }
    }

    // What the run in one process would say, its outputs those merge was asked for.
    run.commandLine = RunCommandLine(run.arguments);
    run.json = outputs.json;
    run.jsonPath.clear();
    run.csvPath = outputs.csvPath;
    run.reportPath = outputs.reportPath;
    SimRunInfo info;
    // Starts from zero because the processes of all parts are added up. Threads and seconds take
    // the largest value instead: shares that took 40, 55 and 50 seconds are reported as 55.
    info.processes = 0;
    nlohmann::json names = nlohmann::json::array();
    for (const Part& p : parts) {
        info.threads = std::max(info.threads, p.threads);
        info.processes += p.processes;
        info.seconds = std::max(info.seconds, p.seconds);
        names.push_back(p.file);
    }
    // The whole run now, no longer a share of it.
    run.shard = 0;
    run.shards = 0;
    // The rows hold their own copies of the options, made before run was changed, so the same
    // changes are repeated in each.
    for (SimRow& row : rows) {
        row.options.commandLine = run.commandLine;
        row.options.shard = 0;
        row.options.shards = 0;
    }
    info.options = run;
    SimOutput output;
    if (!output.Open(run, err)) {
        return 1;
    }
    // Takes the place where a shard's run passes its part, so the summary names the files it came
    // from, in share order.
    const nlohmann::json merged = {{"merged", {{"shards", parts.size()}, {"parts", names}}}};
    return output.Write(rows, info, run.IsSweep(), merged, out, err);
}

}  // namespace bingo
