// Sweeps over configurations, the machine-readable outputs and the generator's raw stream.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/sim/ProgressBar.h"
#include "app/sim/RngStream.h"
#include "app/sim/SimGame.h"
#include "app/sim/SimMain.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"
#include "platform/XoshiroRandom.h"

namespace bingo {
namespace {

struct Output {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs the whole command inside the test process and captures both streams. The pointers in argv
// refer to the strings of args, which must not change or move until SimMain returns.
Output Sim(std::vector<std::string> args) {
    std::vector<const char*> argv = {"bingo-sim"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out, err;
    Output result;
    result.code = SimMain(static_cast<int>(argv.size()), argv.data(), out, err, false);
    result.out = out.str();
    result.err = err.str();
    return result;
}

nlohmann::json Json(std::vector<std::string> args) {
    // Added at the end, so "--json" closes the command line that the tool reports; the expected
    // commandLine of the sweep test counts on this.
    args.push_back("--json");
    const Output run = Sim(args);
    // A failed run does not stop here, but parsing its empty output then throws, which fails the
    // calling test as well.
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

/// The figures of a summary that do not depend on how the run was timed or invoked.
nlohmann::json Figures(nlohmann::json summary) {
    // Erasing a key that is absent does nothing, so a row of a sweep and a complete summary can
    // both go through here and be compared.
    for (const char* key : {"seconds", "handsPerSecond", "commandLine", "threads"}) {
        summary.erase(key);
    }
    return summary;
}

// The process id keeps test processes that run at the same time apart. The file is not created
// here, and removing it is left to the caller.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("bingo-sim-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

TEST(SimSweep, EveryCombinationInNestingOrderWithItsOwnSeed) {
    SimOptions options;
    options.seed = 99;
    // The values are kept in the order given, 4 before 1. Extra changes fastest, then bet, then
    // cards, so with 2 x 2 x 3 values the index is 6 * cards + 3 * bet + extra, counted in
    // positions: entry 3 is the first with bet 10 and entry 6 the first with one card.
    options.cardsValues = {4, 1};
    options.betValues = {1, 10};
    options.extraValues = {0, 3, 11};
    const std::vector<SimOptions> configs = SweepConfigurations(options);
    ASSERT_EQ(configs.size(), 12u);
    EXPECT_EQ(configs[0].cards, 4);
    EXPECT_EQ(configs[0].extra, 0);
    EXPECT_EQ(configs[2].extra, 11);
    EXPECT_EQ(configs[3].bet, 10);
    EXPECT_EQ(configs[6].cards, 1);
    // A set drops duplicates, so its size equals the number of configurations only if all twelve
    // seeds differ.
    std::set<uint64_t> seeds;
    for (const SimOptions& c : configs) {
        EXPECT_FALSE(c.IsSweep());
        EXPECT_EQ(c.seed, ConfigSeed(99, c.cards, c.bet, c.extra));
        seeds.insert(c.seed);
    }
    EXPECT_EQ(seeds.size(), configs.size());
    // A single configuration keeps the seed it was given.
    SimOptions one;
    one.seed = 99;
    EXPECT_EQ(SweepConfigurations(one).at(0).seed, 99u);
}

TEST(SimSweep, RowsEqualSeparateRunsWithTheDerivedSeeds) {
    SimOptions options;
    // Not a multiple of the chunk size: five chunks of 1000 hands and one of 500, so the short
    // last chunk is covered too.
    options.hands = 5500;
    options.seed = 2026;
    options.chunkHands = 1000;
    options.cardsValues = {1, 4};
    options.betValues = {3};
    options.extraValues = {0, 11};
    const std::vector<SimOptions> configs = SweepConfigurations(options);
    std::ostringstream sink;
    ProgressBar quiet(sink, false, 0);
    // The sweep runs on one and on four threads and the separate runs on two, and all must give
    // the same totals.
    for (const int32_t threads : {1, 4}) {
        const std::vector<SimTotals> rows = RunConfigurations(configs, threads, {}, quiet);
        ASSERT_EQ(rows.size(), 4u);
        for (size_t c = 0; c < rows.size(); ++c) {
            SimOptions alone;
            alone.hands = 5500;
            alone.chunkHands = 1000;
            alone.cards = configs[c].cards;
            alone.bet = 3;
            alone.extra = configs[c].extra;
            // Derived again from the sweep's seed and not copied from configs[c], so the
            // comparison also pins how the seed is made.
            alone.seed = ConfigSeed(2026, alone.cards, alone.bet, alone.extra);
            alone.threads = 2;
            EXPECT_TRUE(rows[c] == RunParallel(alone, quiet)) << c << ", " << threads << " threads";
        }
    }

    // The same through the command line: a row of the sweep is the run of its seed alone.
    const nlohmann::json sweep = Json(
        {"--hands", "3000", "--seed", "8", "--cards", "2,3", "--extra", "0-1", "--threads", "3"});
    EXPECT_EQ(sweep["version"], SimVersion());
    EXPECT_EQ(sweep["commandLine"],
              "bingo-sim --hands 3000 --seed 8 --cards 2,3 --extra 0-1 --threads 3 --json");
    ASSERT_EQ(sweep["rows"].size(), 4u);
    for (const nlohmann::json& row : sweep["rows"]) {
        // The row's seed is passed on as it stands: a single configuration uses its seed
        // unchanged, so this run must play the hands of the row. It is read as uint64_t because a
        // derived seed can use all 64 bits.
        const nlohmann::json alone =
            Json({"--hands", "3000", "--seed", std::to_string(row["seed"].get<uint64_t>()),
                  "--cards", std::to_string(row["cards"].get<int>()), "--extra",
                  std::to_string(row["extra"].get<int>())});
        EXPECT_EQ(Figures(row), Figures(alone)) << row["cards"] << " cards, extra " << row["extra"];
    }
}

// What the ranks of an MPI job do, in one process: the shares add up to the whole run.
TEST(SimSweep, SharesOfTheChunksAddUpToTheWholeRun) {
    SimOptions options;
    options.hands = 5500;  // five chunks of 1000 and one of 500 per configuration
    options.chunkHands = 1000;
    options.seed = 31;
    options.cardsValues = {2, 3};
    options.extraValues = {0, 2};
    const std::vector<SimOptions> configs = SweepConfigurations(options);
    std::ostringstream sink;
    ProgressBar quiet(sink, false, 0);
    const std::vector<SimTotals> whole = RunConfigurations(configs, 2, {}, quiet);
    EXPECT_EQ(ShareHands(configs, {}), 4 * 5500);
    // Four configurations of six chunks make 24 chunks. Thirty processes are more than that, so
    // some shares are empty, and merging an empty share must change nothing.
    for (const int32_t size : {2, 5, 7, 30}) {
        std::vector<SimTotals> merged(configs.size());
        int64_t hands = 0;
        for (int32_t rank = 0; rank < size; ++rank) {
            // Ranks count from 0 here, while the --shard option counts its shares from 1.
            const SimShare share{rank, size};
            const std::vector<SimTotals> part = RunConfigurations(configs, 2, share, quiet);
            int64_t played = 0;
            for (size_t c = 0; c < configs.size(); ++c) {
                played += part[c].hands;
                // A part has one entry for each configuration, even where the share played none of
                // its hands, so the index c means the same configuration in both lists.
                merged[c].Merge(part[c]);
            }
            EXPECT_EQ(played, ShareHands(configs, share)) << rank << " of " << size;
            hands += played;
        }
        // The totals are compared as well because the hand count alone would not notice one chunk
        // played twice in place of another of the same size.
        EXPECT_EQ(hands, 4 * 5500);
        EXPECT_TRUE(merged == whole) << size << " processes";
    }
}

TEST(SimSweep, TextTableHasARowPerConfiguration) {
    const Output run =
        Sim({"--hands", "2000", "--seed", "5", "--cards", "1-2", "--bet", "1,10", "--quiet"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream in(run.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        // Only the table's rows begin with four spaces; rfind with position 0 is a test for how
        // the line starts.
        if (line.rfind("    ", 0) == 0) {
            rows.push_back(line);
        }
    }
    ASSERT_EQ(rows.size(), 4u) << run.out;
    // Bet changes faster than cards, so the second row is one card at bet 10.
    EXPECT_EQ(rows[1].rfind("    1  10     0       2000 ", 0), 0u) << rows[1];
    EXPECT_NE(rows[1].find(" " + std::to_string(ConfigSeed(5, 1, 10, 0))), std::string::npos);
    EXPECT_NE(run.out.find("throughput"), std::string::npos);
}

TEST(SimSweep, CsvHoldsTheRowsTheVersionAndTheCommandLine) {
    const std::string path = TempPath("rows.csv");
    const nlohmann::json sweep =
        Json({"--hands", "2000", "--seed", "4", "--extra", "0,2", "--csv", path});
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Removed before the first assertion, so a failing check leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("cards,bet,extra,seed,hands,credits_in,credits_out,rtp_percent,", 0),
              0u);
    EXPECT_NE(lines[0].find(",version,command_line"), std::string::npos);
    for (size_t r = 0; r < 2; ++r) {
        const nlohmann::json& row = sweep["rows"][r];
        // Cards and bet were not given, so the row starts with their defaults, 4 and 1. The rest
        // of the expected text is taken from the JSON rows, which ties the two outputs to each
        // other.
        const std::string start = "4,1," + std::to_string(row["extra"].get<int>()) + "," +
                                  std::to_string(row["seed"].get<uint64_t>()) + ",2000," +
                                  std::to_string(row["creditIn"].get<int64_t>()) + "," +
                                  std::to_string(row["creditOut"].get<int64_t>()) + ",";
        EXPECT_EQ(lines[r + 1].rfind(start, 0), 0u) << lines[r + 1];
        // The command line holds commas, so it is quoted.
        EXPECT_NE(lines[r + 1].find(",1.1.0,\"bingo-sim --hands 2000 --seed 4 --extra 0,2 --csv "),
                  std::string::npos)
            << lines[r + 1];
    }

    // One configuration writes its one row; a file that cannot be made stops with exit 1.
    const std::string single = TempPath("one.csv");
    ASSERT_EQ(Sim({"--hands", "100", "--seed", "4", "--quiet", "--csv", single}).code, 0);
    std::ifstream one(single);
    std::string header, row, extra;
    std::getline(one, header);
    std::getline(one, row);
    // The seed column shows the 4 that was given, not a derived seed, and 100 hands of 4 cards at
    // bet 1 cost 400 credits.
    EXPECT_EQ(row.rfind("4,1,0,4,100,400,", 0), 0u) << row;
    EXPECT_FALSE(std::getline(one, extra));
    std::filesystem::remove(single);
    const Output bad = Sim({"--hands", "100", "--csv", "/nonexistent-folder/rows.csv"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find("cannot write the CSV file"), std::string::npos);

    // What is no regular file is refused before the run: a FIFO would hold it up and a device
    // would fail only after it.
    const std::string fifo = TempPath("rows.fifo");
    // A leftover of the same name would make mkfifo fail.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& target : {fifo, std::string("/dev/full")}) {
        // Both the sequential and the chunked way of playing must refuse the target, with nothing
        // on standard output.
        for (const char* mode : {"--sequential", "--quiet"}) {
            const Output refused = Sim({"--hands", "1000", mode, "--csv", target});
            EXPECT_EQ(refused.code, 1) << target;
            EXPECT_EQ(refused.out, "") << target;
            EXPECT_NE(refused.err.find("\": it is not a regular file ("), std::string::npos)
                << refused.err;
        }
    }
    std::filesystem::remove(fifo);
}

/// Takes limit bytes, then fails every write, as a pipe whose reader has gone.
class LimitedBuffer : public std::streambuf {
public:
    explicit LimitedBuffer(size_t limit) : limit_(limit) {}
    std::string bytes;

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // Both overrides keep bytes no longer than limit_, so this difference cannot wrap around.
        // Returning less than n is what makes the ostream mark itself as failed, and that is how
        // the writer learns to stop.
        const auto room = static_cast<std::streamsize>(limit_ - bytes.size());
        const std::streamsize taken = std::min(room, n);
        bytes.append(s, static_cast<size_t>(taken));
        return taken;
    }
    // The buffer sets up no put area, so each single character written arrives here. Returning eof
    // reports the failure, once the limit is reached or when there is no character to store.
    int_type overflow(int_type c) override {
        if (bytes.size() >= limit_ || traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::eof();
        }
        bytes += traits_type::to_char_type(c);
        return c;
    }

private:
    size_t limit_;
};

TEST(SimRngStream, WritesTheGeneratorsDrawBitsUntilTheReaderStops) {
    std::ostringstream words;
    WriteRngStream(42, words, 3);
    const std::string bytes = words.str();
    ASSERT_EQ(bytes.size(), 12u);
    XoshiroRandom game(42);
    for (size_t w = 0; w < 3; ++w) {
        // The stream carries the upper 32 bits of each 64-bit draw; the lower half is not written.
        const auto want = static_cast<uint32_t>(game.Next() >> 32);
        uint32_t got = 0;
        for (size_t b = 0; b < 4; ++b) {
            // The bytes are in little-endian order, lowest first, whatever the machine. Without
            // the cast to unsigned char, a byte of 0x80 or more could be sign-extended and set the
            // bits above it.
            got |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[4 * w + b])) << (8 * b);
        }
        EXPECT_EQ(got, want) << w;
    }
    // The bounded draws of the game use the same bits.
    XoshiroRandom draws(42);
    // The top byte is widened to uint32_t before its shift, because a byte of 128 or more moved up
    // by 24 does not fit an int.
    const uint32_t first = static_cast<unsigned char>(bytes[0]) |
                           static_cast<unsigned char>(bytes[1]) << 8 |
                           static_cast<unsigned char>(bytes[2]) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[3])) << 24;
    // The product with 90, shifted down by 32 bits, scales the draw to 0 to 89: a draw of 2^31,
    // half of the range, gives 45. The upper bound 90 is never reached.
    EXPECT_EQ(draws.Range(0, 90), static_cast<int32_t>((uint64_t{first} * 90) >> 32));

    // Without a count, the command writes until the stream fails.
    LimitedBuffer pipe(300000);
    std::ostream out(&pipe);
    std::ostringstream err;
    const char* argv[] = {"bingo-sim", "--rng-stream", "--seed", "42"};
    // A reader that goes away is the normal end of an endless stream, so the exit code is 0 and
    // nothing is reported as an error.
    EXPECT_EQ(SimMain(4, argv, out, err, false), 0);
    EXPECT_EQ(pipe.bytes.size(), 300000u);
    EXPECT_EQ(pipe.bytes.substr(0, 12), bytes);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace bingo
