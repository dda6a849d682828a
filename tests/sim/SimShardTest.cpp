// A run cut into shares with --shard and added up again with bingo-sim merge.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "app/sim/SimOptions.h"
#include "tests/sim/SimCommand.h"

namespace bingo {
namespace {

using test::Figures;
using test::ReadText;
using test::RunSim;
using test::TempFolder;

// Takes both lists by value, so the caller's lists stay as they are and can be reused for the next
// run. The words of more go last, which lets a caller put "merge" or the options of the run in
// front.
std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

/// Hands per chunk here: small, so that runs of many chunks stay quick.
constexpr int64_t kChunk = 2000;

/// Plays share k of shards of args into folder/part-k.json.
std::string PlayShard(const TempFolder& folder, const std::vector<std::string>& args, int k,
                      int shards, std::vector<std::string> more = {}) {
    // The name depends on k alone, so playing the same share again in the same folder replaces the
    // earlier part. The last test relies on this; tests that need two versions of a share use two
    // folders.
    const std::string part = folder / ("part-" + std::to_string(k) + ".json");
    const test::SimOutput run =
        RunSim(With(args, With({"--threads", "2", "--shard",
                                std::to_string(k) + "/" + std::to_string(shards), "--json", part},
                               more)),
               kChunk);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed run the caller still gets the path and goes on.
    EXPECT_EQ(run.code, 0) << run.err;
    return part;
}

/// The CSV without the command line, which names how each was invoked.
std::string CsvFigures(std::string csv, const std::string& commandLine) {
    // The quoted form has to go first: erasing the bare text first would leave two stray quotes in
    // the row, and a command with commas (quoted) would no longer compare equal to one without.
    // commandLine must not be empty, since an empty text is found every time and the inner loop
    // would never end.
    for (const std::string& form : {"\"" + commandLine + "\"", commandLine}) {
        for (size_t at; (at = csv.find(form)) != std::string::npos;) {
            csv.erase(at, form.size());
        }
    }
    return csv;
}

TEST(SimShard, MergedPartsWriteWhatTheWholeRunWrites) {
    // With chunks of 2000 hands the cases make 5 chunks (four full and one of 1500), 8
    // configurations of 3 chunks each, and up to 50 chunks.
    const std::vector<std::string> cases[] = {
        // Five chunks on three shares, unevenly, the last chunk short.
        {"--hands", "9500", "--seed", "5", "--extra", "3"},
        // A sweep: its configurations' chunks run on, one after the other, across the shares.
        {"--hands", "5000", "--seed", "6", "--cards", "1-2", "--bet", "1,10", "--extra", "0,11"},
        // Stopped at a precision: the shares, judging from a third of the batches, play on to
        // the last hand; merge stops where one process did.
        {"--hands", "100000", "--seed", "7", "--precision", "8", "--confidence", "99"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(nlohmann::json(args).dump());
        // Made anew for each case, because every case writes the same file names.
        TempFolder folder("merge");
        // Three threads here against two in each share, so equal figures also show that the thread
        // count has no influence.
        const test::SimOutput whole =
            RunSim(With(args, {"--threads", "3", "--json", "--csv", folder / "whole.csv"}), kChunk);
        ASSERT_EQ(whole.code, 0) << whole.err;
        std::vector<std::string> merge = {"merge"};
        // The parts are handed over as 3, 2, 1, so the merge has to put them in order itself.
        for (int k = 3; k >= 1; --k) {
            merge.push_back(PlayShard(folder, args, k, 3));
        }
        // The merge is not told the chunk size: its figures must follow from the parts alone.
        const test::SimOutput merged =
            RunSim(With(merge, {"--json", "--csv", folder / "merged.csv"}));
        ASSERT_EQ(merged.code, 0) << merged.err;
        const nlohmann::json w = nlohmann::json::parse(whole.out);
        const nlohmann::json m = nlohmann::json::parse(merged.out);
        EXPECT_EQ(Figures(m), Figures(w));
        EXPECT_EQ(m["merged"]["shards"], 3);
        // The command that plays the run in one process, without the shares and the outputs.
        std::string command = "bingo-sim";
        // Joining with plain spaces is enough, as no argument in the cases holds a space that
        // would have to be quoted.
        for (const std::string& a : args) {
            command += " " + a;
        }
        EXPECT_EQ(m["commandLine"], command);
        // The two command lines differ, since only the whole run names its threads and output
        // files. Each is therefore cut from its own CSV before the comparison.
        EXPECT_EQ(CsvFigures(ReadText(folder / "merged.csv"), command),
                  CsvFigures(ReadText(folder / "whole.csv"), w["commandLine"]));
        // Only the third case asks for a precision. Fewer than 100000 hands proves that the run
        // really stopped early; otherwise the equal figures would say nothing about where the
        // merge stops.
        if (w.contains("precision")) {
            EXPECT_TRUE(w["precision"]["reached"]);
            EXPECT_LT(w["hands"], 100000);
        }
    }
}

TEST(SimShard, MergeRefusesPartsThatAreNotOneWholeRun) {
    TempFolder folder("refuse");
    const std::vector<std::string> run = {"--hands", "7000", "--seed", "8"};
    const std::string one = PlayShard(folder, run, 1, 2);
    const std::string two = PlayShard(folder, run, 2, 2);
    // Share 1 again under a second name. The refusal is expected to name the later file first,
    // although part one is given before it.
    const std::string copy = folder / "copy-of-1.json";
    test::WriteText(copy, ReadText(one));
    // Separate folders for the foreign shares: both are share 2, so in the first folder they would
    // replace part-2.json, which is still needed.
    TempFolder other("refuse-other");
    const std::string otherSeed = PlayShard(other, {"--hands", "7000", "--seed", "9"}, 2, 2);
    TempFolder third("refuse-third");
    const std::string ofThree = PlayShard(third, run, 2, 3);

    // The same part, edited.
    const nlohmann::json part = nlohmann::json::parse(ReadText(two));
    // Every edit starts from a fresh copy of the good share 2, so each file has exactly one thing
    // wrong and one message to expect.
    nlohmann::json oldVersion = part;
    oldVersion["part"]["version"] = "0.0.1";
    const std::string older = folder / "older.json";
    test::WriteText(older, oldVersion.dump());
    nlohmann::json damaged = part;
    // Still valid JSON, but with text where a number belongs, so the parser accepts the file and
    // the check of the fields has to catch it.
    damaged["part"]["configurations"][0]["parts"][0]["hands"] = "many";
    const std::string broken = folder / "broken.json";
    test::WriteText(broken, damaged.dump());
    nlohmann::json shortList = part;
    shortList["part"]["configurations"][0]["parts"].erase(0);
    const std::string cut = folder / "cut.json";
    test::WriteText(cut, shortList.dump());
    const std::string plain = folder / "plain.json";
    // An ordinary summary of the whole run is valid JSON yet no share, while notes.txt is not JSON
    // at all. Both must get the same answer.
    test::WriteText(plain, RunSim(With(run, {"--json"}), kChunk).out);
    const std::string text = folder / "notes.txt";
    test::WriteText(text, "not a part\n");

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{one}, "share 2/2 of the run is missing: 1 parts given of 2"},
        {{one, copy, two}, copy + " and " + one + " are both share 1/2"},
        {{one, otherSeed}, otherSeed + " is a share of another run than " + one},
        {{one, ofThree}, ofThree + " is a share of another run than " + one},
        {{one, older},
         older + " was made by bingo-sim 0.0.1; this is " + std::string(SimVersion())},
        {{one, broken}, broken + " is damaged: the totals' hands is not a whole number"},
        {{one, cut}, cut + " is damaged: configuration 1 has no whole list of totals"},
        {{one, plain}, plain + " is not a part of a run"},
        {{one, text}, text + " is not a part of a run"},
        {{one, folder / "absent.json"}, "cannot read the part \"" + folder / "absent.json"},
        {{one, folder / ""}, "cannot read the part"},
        {{one, two, "--csv", one}, "merge would write over the part \"" + one + "\""},
        {{}, "parts is required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const test::SimOutput merged = RunSim(With({"merge"}, c.args));
        EXPECT_EQ(merged.code, 2);
        EXPECT_EQ(merged.out, "");
        EXPECT_NE(merged.err.find(c.message), std::string::npos) << merged.err;
        // One newline means one line of complaint. Only the bare merge, which has no arguments,
        // prints a second line.
        EXPECT_EQ(std::count(merged.err.begin(), merged.err.end(), '\n'), c.args.empty() ? 2 : 1);
    }
    // The refusal wrote over nothing.
    EXPECT_EQ(nlohmann::json::parse(ReadText(one))["part"]["shard"], 1);
    // The good pair still merges, in reverse order too, so the refusals above came from the
    // defects and not from these two parts.
    EXPECT_EQ(RunSim({"merge", two, one}).code, 0);
}

TEST(SimShard, AShareThatStoppedTooEarlyIsNamedAndPlayedFurther) {
    // Far from the last hand, so every share stops on its own estimate.
    const std::vector<std::string> run = {"--hands", "1000000", "--seed", "10", "--precision", "8"};
    TempFolder folder("early");
    const std::string one = PlayShard(folder, run, 1, 2);
    const std::string two = PlayShard(folder, run, 2, 2);
    const nlohmann::json whole =
        nlohmann::json::parse(RunSim(With(run, {"--json", "--threads", "3"}), kChunk).out);
    ASSERT_TRUE(whole["precision"]["reached"]);

    // As if share 2 had judged too soon: its totals end after twenty checkpoints.
    nlohmann::json part = nlohmann::json::parse(ReadText(two));
    nlohmann::json& parts = part["part"]["configurations"][0]["parts"];
    // Guards the erase below: with fewer than twenty entries, begin() + 20 would lie past the end.
    ASSERT_GT(parts.size(), 20u);
    parts.erase(parts.begin() + 20, parts.end());
    test::WriteText(two, part.dump());
    const test::SimOutput refused = RunSim({"merge", one, two});
    EXPECT_EQ(refused.code, 2);
    // The matches point into refused.err, so that text must stay alive and unchanged until
    // found[1] is read for the replay.
    std::smatch found;
    ASSERT_TRUE(std::regex_search(refused.err, found,
                                  std::regex(two + " stopped its share after the run's first "
                                                   "[0-9]+ hands, before the run came down to "
                                                   "\\+/- 8; play it again with "
                                                   "--shard-min-hands ([0-9]+)")))
        << refused.err;

    // Plays share 2 again with the minimum that the refusal itself suggested. The new part lands
    // on the same path as the shortened one, so the merge below can use two unchanged.
    PlayShard(folder, run, 2, 2, {"--shard-min-hands", found[1]});
    const test::SimOutput merged = RunSim({"merge", one, two, "--json"});
    ASSERT_EQ(merged.code, 0) << merged.err;
    EXPECT_EQ(Figures(nlohmann::json::parse(merged.out)), Figures(whole));
}

}  // namespace
}  // namespace bingo
