/*
 * Drives the simulation tool inside the test process, from the argument parser through the
 * parallel and sequential runners to the complete command with its streams captured in strings.
 * Parsing yields either options to run or a text with an exit code, and the runners turn such
 * options into totals. Fixed seeds make the runs repeatable, so whole totals, output lines and
 * JSON figures can be compared directly. The tests are independent of one another except for the
 * process environment, which the preference file test changes before it calls the tool.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimGame.h"
#include "app/sim/SimMain.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "app/version/ProgramVersion.h"

namespace bingo {
namespace {

// Puts the program name in front, as the parser expects a full argv. The 15 is the thread count
// used when --threads is absent, and the defaults test looks for exactly that number.
SimParse Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "bingo-sim");
    return ParseSimArguments(static_cast<int>(args.size()), args.data(), 15);
}

// A newline at the end of the text gives no extra empty entry, so the size of the result is the
// number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(SimArguments, DefaultsAndValues) {
    const SimParse defaults = Parse({});
    ASSERT_TRUE(defaults.run);
    EXPECT_EQ(defaults.options.hands, 1000000);
    EXPECT_EQ(defaults.options.cards, 4);
    EXPECT_EQ(defaults.options.bet, 1);
    EXPECT_EQ(defaults.options.extra, 0);
    // Comes from the helper Parse and is not a default built into the options.
    EXPECT_EQ(defaults.options.threads, 15);
    EXPECT_FALSE(defaults.options.seedGiven);

    const SimParse given =
        Parse({"--hands", "500", "--cards", "1", "--bet", "10", "--extra", "11", "--seed",
               "18446744073709551615", "--threads", "3", "--sequential", "--trace", "--json"});
    ASSERT_TRUE(given.run) << given.text;
    EXPECT_EQ(given.options.hands, 500);
    EXPECT_EQ(given.options.cards, 1);
    EXPECT_EQ(given.options.bet, 10);
    EXPECT_EQ(given.options.extra, 11);
    // The largest 64-bit value must survive, so the seed cannot pass through a signed type on its
    // way. One more is refused in the table of bad arguments.
    EXPECT_EQ(given.options.seed, UINT64_MAX);
    EXPECT_TRUE(given.options.seedGiven);
    EXPECT_EQ(given.options.threads, 3);
    EXPECT_TRUE(given.options.sequential && given.options.trace && given.options.json);

    const SimParse help = Parse({"--help"});
    // Help and version also give run == false, so a caller needs the exit code to tell them from
    // an error: 0 here, 2 for bad arguments.
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.text.find("--extra"), std::string::npos);

    const SimParse version = Parse({"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.text, VersionLine("bingo-sim"));
    EXPECT_TRUE(version.text.starts_with(std::string("bingo-sim ") + SimVersion()));

    EXPECT_FALSE(defaults.options.IsSweep());
    EXPECT_EQ(defaults.options.startBalance, 10000);
    EXPECT_EQ(defaults.options.topUpBelow, 9999);
    EXPECT_EQ(defaults.options.topUpAmount, 10000);
}

TEST(SimArguments, ListsAndRangesMakeASweep) {
    // The balance values are the tightest that this sweep allows. Its dearest hand is 4 cards at
    // bet 10, price 40, so the top-up must start at 39 or higher and add at least 40.
    const SimParse sweep =
        Parse({"--cards", "1-2,4", "--bet", "10,1", "--extra", "0-1", "--csv", "rows.csv",
               "--start-balance", "0", "--top-up-below", "39", "--top-up-amount", "40"});
    ASSERT_TRUE(sweep.run) << sweep.text;
    const SimOptions& o = sweep.options;
    // A range is expanded where it stands in the list, so 1-2,4 becomes 1, 2, 4.
    EXPECT_EQ(o.cardsValues, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(o.betValues, (std::vector<int32_t>{10, 1}));  // in the order given
    EXPECT_EQ(o.extraValues, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(o.IsSweep());
    EXPECT_EQ(o.csvPath, "rows.csv");
    EXPECT_EQ(o.startBalance, 0);
    EXPECT_EQ(o.topUpBelow, 39);
    EXPECT_EQ(o.topUpAmount, 40);
    // The command line is put together again from the arguments, with the program name in front.
    // An argument that holds a space gets single quotes, as the file name further down shows, so
    // that the line can be given to a shell again.
    EXPECT_EQ(o.commandLine,
              "bingo-sim --cards 1-2,4 --bet 10,1 --extra 0-1 --csv rows.csv --start-balance 0 "
              "--top-up-below 39 --top-up-amount 40");

    // One value, even written as a range, is one configuration.
    const SimParse one = Parse({"--cards", "3-3", "--csv", "my rows.csv"});
    ASSERT_TRUE(one.run) << one.text;
    EXPECT_FALSE(one.options.IsSweep());
    EXPECT_EQ(one.options.cards, 3);
    EXPECT_EQ(one.options.commandLine, "bingo-sim --cards 3-3 --csv 'my rows.csv'");
}

TEST(SimArguments, BadArgumentsNameTheOptionAndItsRange) {
    struct Case {
        std::vector<const char*> args;
        // Looked for anywhere in the error text, so a case may give only the part of the message
        // that matters to it.
        std::string message;
    };
    // Each case is built to fail for one reason: the bad --shard values come with --seed and
    // --json, which a share needs, so only K/N can be at fault. Limits may depend on other
    // options. With --bet 1,10 the dearest hand is 4 * 10 = 40, so 38 is one too low for
    // --top-up-below; with two cards at bet 1 the price is 2, so a top-up of 1 is too small.
    const Case cases[] = {
        {{"--cards", "0"}, "--cards must be a whole number from 1 to 4, not \"0\""},
        {{"--cards", "5"}, "--cards must be a whole number from 1 to 4"},
        {{"--bet", "11"}, "--bet must be a whole number from 1 to 10"},
        {{"--bet", "2x"}, "--bet must be a whole number from 1 to 10, not \"2x\""},
        {{"--extra", "-1"}, "--extra must be a whole number from 0 to 11"},
        {{"--extra", "12"}, "--extra must be a whole number from 0 to 11"},
        {{"--hands", "0"}, "--hands must be a whole number from 1 to 1000000000000000"},
        {{"--hands", "1e6"}, "--hands must be a whole number"},
        {{"--hands", "3000000000", "--sequential"},
         "--hands (with --sequential) must be a whole number from 1 to 2147483647"},
        {{"--seed", "18446744073709551616"},
         "--seed must be a whole number from 0 to "
         "18446744073709551615"},
        {{"--seed", "-3"}, "--seed must be a whole number"},
        {{"--threads", "0"}, "--threads must be a whole number from 1 to 1024"},
        {{"--threads", ""}, "--threads must be a whole number from 1 to 1024, not \"\""},
        {{"--trace"}, "--trace needs --sequential"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"--hands"}, "--hands needs a value: a whole number from 1 to 1000000000000000"},
        {{"--seed", "1", "--bet"}, "--bet needs a value: a whole number from 1 to 10"},
        // Lists and ranges.
        {{"--cards", "1-5"},
         "--cards must be whole numbers from 1 to 4, as a list (1,3), a range (1-4) or both "
         "(1-2,4), not \"1-5\""},
        {{"--extra", "0,12"}, "--extra must be whole numbers from 0 to 11"},
        {{"--bet", "1,,2"}, "--bet must be whole numbers from 1 to 10"},
        {{"--bet", "1-"}, "--bet must be whole numbers from 1 to 10"},
        {{"--bet", "2,x"}, "not \"2,x\""},
        {{"--cards", "4-1"}, "--cards range \"4-1\" runs backwards; write 1-4"},
        {{"--cards", "1-4,2"}, "--cards names 2 more than once in \"1-4,2\""},
        {{"--sequential", "--cards", "1,2"}, "--sequential plays one configuration"},
        // The balance.
        {{"--start-balance", "-1"}, "--start-balance must be a whole number from 0 to 1000000000"},
        {{"--top-up-amount", "0"}, "--top-up-amount must be a whole number from 1 to 1000000000"},
        {{"--top-up-below", "2000000000"},
         "--top-up-below must be a whole number from 0 to 1000000000"},
        {{"--bet", "1,10", "--top-up-below", "38"},
         "--top-up-below must be at least 39 (the hand price 40 less one)"},
        {{"--cards", "2", "--top-up-amount", "1"},
         "--top-up-amount must be at least the hand price, 2"},
        {{"--top-up-amount"}, "--top-up-amount needs a value: a whole number from 1 to"},
        {{"--csv"}, "--csv needs a value: the file to write the rows to"},
        // Confidence, precision and shares.
        {{"--confidence", "98"}, "--confidence must be 90, 95, 99 or 99.9, not \"98\""},
        {{"--confidence", "99.90"}, "--confidence must be 90, 95, 99 or 99.9"},
        {{"--confidence"}, "--confidence needs a value: 90, 95, 99 or 99.9"},
        {{"--precision", "0"}, "--precision must be percentage points above 0 and at most 100"},
        {{"--precision", "-0.1"}, "--precision must be percentage points above 0"},
        {{"--precision", "nan"}, "not \"nan\""},
        {{"--precision", "101"}, "--precision must be percentage points above 0 and at most 100"},
        {{"--shard", "0/4", "--seed", "1", "--json"}, "--shard must be K/N"},
        {{"--shard", "5/4", "--seed", "1", "--json"}, "not \"5/4\""},
        {{"--shard", "1/0", "--seed", "1", "--json"}, "--shard must be K/N"},
        {{"--shard", "2", "--seed", "1", "--json"}, "--shard must be K/N"},
        {{"--shard", "1/1000001", "--seed", "1", "--json"}, "with N from 1 to 1000000"},
        {{"--shard", "1/4", "--json"}, "--shard needs --seed"},
        {{"--shard", "1/4", "--seed", "1"}, "--shard needs --json"},
        {{"--shard", "1/4", "--seed", "1", "--json", "--sequential"},
         "--shard splits the chunked run"},
        {{"--shard-min-hands", "100", "--shard", "1/4", "--seed", "1", "--json"},
         "--shard-min-hands goes with --shard and --precision"},
        {{"--csv", "a.out", "--report", "a.out"},
         "--json, --csv and --report must name different files, not \"a.out\" twice"},
    };
    for (const Case& c : cases) {
        const SimParse parse = Parse(c.args);
        EXPECT_FALSE(parse.run) << c.message;
        EXPECT_EQ(parse.exitCode, 2) << c.message;
        EXPECT_NE(parse.text.find(c.message), std::string::npos) << parse.text;
    }
}

TEST(SimArguments, ConfidencePrecisionSharesAndOutputFiles) {
    // The value of --json is optional. With nothing after it the summary goes to standard output,
    // while a file name after it, as in the second parse, is taken as the path.
    const SimParse defaults = Parse({"--json"});
    ASSERT_TRUE(defaults.run) << defaults.text;
    EXPECT_EQ(defaults.options.confidenceLevel, confidence::level95);
    // Zero stands for no target, just as zero shards stand for a run that is not split. Neither
    // can be given on the command line, where both are refused as out of range.
    EXPECT_EQ(defaults.options.precision, 0.0);
    EXPECT_EQ(defaults.options.shards, 0);
    EXPECT_TRUE(defaults.options.json);
    EXPECT_EQ(defaults.options.jsonPath, "");  // to standard output

    const SimParse given =
        Parse({"--confidence", "99.9", "--precision", "0.05", "--shard", "3/8", "--seed", "4",
               "--json", "part-3.json", "--shard-min-hands", "65536", "--report", "r.html"});
    ASSERT_TRUE(given.run) << given.text;
    const SimOptions& o = given.options;
    EXPECT_EQ(o.confidenceLevel, confidence::level999);
    EXPECT_EQ(o.precision, 0.05);
    EXPECT_EQ(o.shard, 3);
    EXPECT_EQ(o.shards, 8);
    EXPECT_EQ(o.shardMinHands, 65536);
    EXPECT_TRUE(o.json);
    EXPECT_EQ(o.jsonPath, "part-3.json");
    EXPECT_EQ(o.reportPath, "r.html");
    // Seven options with a value each. The program name is not counted, so the list starts with
    // the first option.
    EXPECT_EQ(o.arguments.size(), 14u);
    EXPECT_EQ(o.arguments.front(), "--confidence");
}

TEST(SimMain, BadArgumentsExitWithTwoBeforeAnyWork) {
    std::ostringstream out, err;
    const char* argv[] = {"bingo-sim", "--hands", "100", "--cards", "9"};
    // The first number must match the length of argv. Standard output stays empty, so a program
    // reading the results never gets an error text among them.
    EXPECT_EQ(SimMain(5, argv, out, err, false), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Lines(err.str()).at(0),
              "bingo-sim: --cards must be a whole number from 1 to 4, not \"9\"");
}

// Chunks of 1000 hands keep the runs short and still give several batches, and the fixed seed
// makes two calls with the same hands play the same game. Callers set extra, sequential or trace
// afterwards.
SimOptions SmallRun(int64_t hands, int32_t threads) {
    SimOptions options;
    options.hands = hands;
    options.seed = 0x5EED;
    options.threads = threads;
    options.chunkHands = 1000;
    return options;
}

TEST(SimParallel, TotalsForASeedDoNotDependOnThreads) {
    std::ostringstream sink;
    ProgressBar quiet(sink, false, 0);
    // Without extra balls the stake is fixed, 4 cards at bet 1, so 7500 hands cost exactly 30000
    // credits. With them it depends on what was bought, and only a lower bound can be checked.
    for (const int32_t extra : {0, 3}) {
        SimOptions options = SmallRun(7500, 1);
        options.extra = extra;
        const SimTotals one = RunParallel(options, quiet);
        EXPECT_EQ(one.hands, 7500);
        // Seven chunks of 1000 hands and a last one of 500, each counted as a batch.
        EXPECT_EQ(one.batches, 8);
        if (extra == 0) {
            EXPECT_EQ(one.creditIn, 4 * 7500);
        } else {
            EXPECT_GT(one.creditIn, 4 * 7500);
            EXPECT_GT(one.extraBought, 0);
        }
        for (const int32_t threads : {2, 3}) {
            options.threads = threads;
            EXPECT_TRUE(RunParallel(options, quiet) == one) << threads << " threads";
        }
        // A different seed plays different hands.
        options.seed += 1;
        EXPECT_FALSE(RunParallel(options, quiet) == one);
    }
    // Covers all the runs above: the disabled progress bar must not have written a single
    // character.
    EXPECT_EQ(sink.str(), "");
}

TEST(SimParallel, ChunksStartFromIndependentSeeds) {
    EXPECT_NE(ChunkSeed(1, 0), ChunkSeed(1, 1));
    EXPECT_NE(ChunkSeed(1, 0), ChunkSeed(2, 0));
    // Seed and chunk number must not be interchangeable. A plain sum of the two would give 1 in
    // both cases and make different runs share their hands.
    EXPECT_NE(ChunkSeed(0, 1), ChunkSeed(1, 0));
    EXPECT_EQ(ChunkSeed(42, 7), ChunkSeed(42, 7));
}

TEST(SimSequential, WritesTheInGameLinesThenWholeHands) {
    // One hand more than 50000, so the output has both a regular progress line at 50000 and a
    // closing line for the hand after it.
    SimOptions options = SmallRun(50001, 1);
    options.sequential = true;
    std::ostringstream out, sink;
    ProgressBar quiet(sink, false, 0);
    const SimTotals totals = RunSequential(options, out, quiet);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "WAIT 50001 HANDS. C 4 B 1");
    // Before the first hand nothing has been staked, so the return is zero divided by zero and
    // prints as NaN.
    EXPECT_EQ(lines[1], "0000000 E 0 S 0 r NaN     P 0.00     E 0(0,0,0,0,0,0,0,0,0,0,0,0,)");
    // Only the start is compared: the credits staked are known, 50000 * 4, while the winnings
    // after S depend on the hands drawn.
    EXPECT_EQ(lines[2].rfind("0050000 E 200000 S ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind("0050001 E 200004 S ", 0), 0u) << lines[3];
    EXPECT_EQ(totals.hands, 50001);
    EXPECT_EQ(totals.creditIn, 200004);
    EXPECT_EQ(totals.batches, 51);  // 50 batches of 1000 hands and the last one
    EXPECT_EQ(totals.extraBought, 0);
    EXPECT_GE(totals.largestWin, 0);
}

TEST(SimTrace, LineShowsTheStepAndTheGameState) {
    // The state is filled in by hand and not played, with values that mostly differ, so a field
    // printed under the wrong letter shows up. The negative price and return value check that the
    // sign is kept.
    SimGame game(1, 4, 1);
    Slot& slot = game.slot;
    slot.data.credit = 9996;
    slot.data.prize = 3;
    slot.data.jackpot1 = 40000004;
    slot.data.hands = 1;
    slot.data.state = SlotState::EXTRA;
    slot.data.ballCount = 30;
    slot.extraPrice = -1;
    slot.result.prizeTotal = 3;
    for (size_t i = 0; i < slot.data.balls.size(); ++i) {
        // Counts down from 90, so a changed order or a missing ball would be seen. All 41 balls
        // are expected in the line, down to 90 - 40 = 50, although ballCount is only 30.
        slot.data.balls[i] = static_cast<uint8_t>(90 - i);
    }
    SimulationRun::StepResult step;
    step.op = SimulationRun::Op::BUY_EXTRA;
    step.ret = -1;
    EXPECT_EQ(TraceLine(step, slot),
              "B -1 c=9996 p=3 j=40000004 h=1 s=1 n=30 x=-1 r=3 b=90,89,88,87,86,85,84,83,82,81,"
              "80,79,78,77,76,75,74,73,72,71,70,69,68,67,66,65,64,63,62,61,60,59,58,57,56,55,54,"
              "53,52,51,50");
}

TEST(SimTrace, SequentialTraceFollowsEveryStep) {
    SimOptions options = SmallRun(200, 1);
    options.sequential = true;
    options.trace = true;
    // Every output line has to match the trace pattern below, so a progress line among them would
    // fail the test.
    options.quiet = true;
    options.extra = 2;
    std::ostringstream out, sink;
    ProgressBar quiet(sink, false, 0);
    RunSequential(options, out, quiet);
    // The groups hold the step, the hand number, the state and the ball count, in that order. The
    // return value is fixed at 0, so a step that was refused fails the match; the balls are 40
    // with a comma and one without.
    const std::regex shape(
        R"(([PBS]) 0 c=-?\d+ p=\d+ j=\d+ h=(\d+) s=([01]) n=(\d+) x=-?\d+ r=\d+ b=(\d+,){40}\d+)");
    int plays = 0;
    // The game starts with no open hand, as if one had just closed, so the first step has to be a
    // play.
    std::string previousState = "0";
    for (const std::string& line : Lines(out.str())) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        // The match refers to the text of line, so its groups are read within this round. Only the
        // state is copied out for the next one.
        const char op = m[1].str()[0];
        // Play comes only after a closed hand; purchases and closing only in an open one.
        EXPECT_EQ(op == 'P', previousState == "0") << line;
        if (op == 'P') {
            ++plays;
            // The hand number in the trace grows by one with each play and starts at 1, so no hand
            // is skipped or counted twice.
            EXPECT_EQ(std::stoi(m[2]), plays);
            EXPECT_EQ(m[4], "30");
        }
        if (op == 'S') {
            EXPECT_EQ(m[3], "0");
        }
        previousState = m[3];
    }
    EXPECT_EQ(plays, 200);
    // The trace must not end inside a hand: the last one is closed before the run stops.
    EXPECT_EQ(previousState, "0");
}

TEST(SimMain, JsonSummaryHoldsTheFigures) {
    std::ostringstream out, err;
    const char* argv[] = {"bingo-sim", "--hands", "3000",   "--seed", "77",
                          "--threads", "2",       "--json", "--bet",  "2"};
    ASSERT_EQ(SimMain(10, argv, out, err, false), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const nlohmann::json j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["seed"], 77);
    EXPECT_EQ(j["hands"], 3000);
    // Four cards, the default, at bet 2 cost 8 credits a hand, 24000 in all. The return below is
    // worked out from the same stake.
    EXPECT_EQ(j["creditIn"], 3000 * 4 * 2);
    EXPECT_EQ(j["extraBought"], 0);
    const double rtp = j["rtpPercent"];
    EXPECT_NEAR(rtp, 100.0 * j["creditOut"].get<double>() / (3000 * 8), 1e-9);
    ASSERT_TRUE(j["rtpInterval95"].is_null());  // one chunk: no spread to measure
    ASSERT_EQ(j["prizes"].size(), 12u);
    EXPECT_EQ(j["prizes"][0]["name"], "bingo");
    EXPECT_EQ(j["prizes"][11]["name"], "line");
    // Depends on this seed dealing at least one line in 3000 hands; the count itself is not
    // pinned.
    EXPECT_GT(j["prizes"][11]["count"].get<int64_t>(), 0);
    EXPECT_GT(j["handsPerSecond"].get<double>(), 0.0);
}

// The player's saved game must neither leak into a simulation nor be changed by one.
TEST(SimMain, NeverTouchesThePreferenceFile) {
    // A folder of its own for this process, cleared first in case an earlier run left one behind.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("bingo-sim-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "videobingo");
    const std::filesystem::path file = home / "videobingo" / "preferences.txt";
    const std::string saved = "PCREDIT=123\nPJACKPOT1=77777777\nPLASTDAILY=5\n";
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the tool runs.
    std::ofstream(file) << saved;
    // Has to come before the first call of SimMain. A tool that did look for saved settings would
    // then find this file and not those of the user running the tests.
    ASSERT_EQ(::setenv("XDG_DATA_HOME", home.c_str(), 1), 0);

    std::ostringstream out, err;
    const char* argv[] = {"bingo-sim", "--hands", "2", "--sequential", "--trace", "--quiet"};
    EXPECT_EQ(SimMain(6, argv, out, err, false), 0);
    // A fresh game: 10000 credits and the jackpot at its minimum, plus the first stake.
    EXPECT_NE(out.str().find(" j=40000004 h=1 "), std::string::npos) << out.str();
    // The chunked way of playing is tried as well, since it sets up its games apart from the
    // sequential one.
    const char* parallel[] = {"bingo-sim", "--hands", "2000", "--quiet"};
    EXPECT_EQ(SimMain(4, parallel, out, err, false), 0);

    std::ifstream in(file);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared as a whole, so even a rewrite with the same keys in another order would be noticed.
    EXPECT_EQ(after, saved);
    std::filesystem::remove_all(home);
}

TEST(SimTotals, IntervalComesFromTheSpreadOfTheBatches) {
    SimTotals totals;
    // The overall credits are set by hand and match the two batches, 90 + 110 paid and 100 + 100
    // staked, because the spread is measured around the overall return.
    totals.creditOut = 200;
    totals.creditIn = 200;
    totals.AddBatch(90, 100);
    // One batch has no spread, so the result is not a number. The JSON summary shows the same case
    // as null.
    EXPECT_TRUE(std::isnan(totals.RtpHalfWidthPercent()));
    totals.AddBatch(110, 100);
    // Residuals -10 and 10 around R = 1: error sqrt(200 * 2 / 1) / 200 = 0.1, t(1) = 12.706.
    EXPECT_NEAR(totals.RtpHalfWidthPercent(), 127.06, 1e-9);
    EXPECT_NEAR(totals.RtpPercent(), 100.0, 1e-12);

    SimTotals steady;
    steady.creditOut = 900;
    steady.creditIn = 1000;
    for (int i = 0; i < 10; ++i) {
        // Each batch returns 90 of 100, exactly the overall 900 of 1000. All residuals are zero,
        // and so is the interval.
        steady.AddBatch(90, 100);
    }
    EXPECT_NEAR(steady.RtpHalfWidthPercent(), 0.0, 1e-9);
    // With many degrees of freedom the factor comes close to the 1.96 of the normal distribution,
    // far below the 12.706 for a single one.
    EXPECT_NEAR(StudentT975(1000), 1.9623, 1e-3);
}

}  // namespace
}  // namespace bingo
