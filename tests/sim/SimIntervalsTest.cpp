// Confidence levels, the checkpoints of a chunked run, and runs that stop at a precision.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/SimCheckpoints.h"
#include "app/sim/SimConfidence.h"
#include "app/sim/SimTotals.h"
#include "tests/sim/SimCommand.h"

namespace bingo {
namespace {

using test::Figures;
using test::RunSim;

/// Hands per chunk and batch here: small, so that runs of many batches stay quick.
constexpr int64_t kChunk = 2000;

nlohmann::json Json(std::vector<std::string> args) {
    args.push_back("--json");
    const test::SimOutput run = RunSim(args, kChunk);
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out);
}

TEST(SimConfidence, StudentsTAtEachLevel) {
    struct Case {
        int32_t level;
        int64_t df;
        double t;  // to six decimals
    };
    const Case cases[] = {
        {confidence::level90, 1, 6.313752},    {confidence::level90, 31, 1.695519},
        {confidence::level99, 10, 3.169273},   {confidence::level99, 31, 2.744042},
        {confidence::level99, 1000, 2.580755}, {confidence::level999, 2, 31.599055},
        {confidence::level999, 31, 3.633456},  {confidence::level999, 100, 3.390491},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(StudentTQuantile(c.level, c.df), c.t, 5e-6) << c.level << " " << c.df;
    }
    // 95 % is the table and expansion the figures of earlier builds came from.
    for (const int64_t df : {1, 7, 30, 31, 1526, 100000000}) {
        EXPECT_EQ(StudentTQuantile(confidence::level95, df), StudentT975(df));
    }
    // Far out, t becomes the normal point.
    EXPECT_NEAR(StudentTQuantile(confidence::level999, 1000000000), 3.290527, 1e-6);
    EXPECT_TRUE(std::isnan(StudentTQuantile(confidence::level99, 0)));
    EXPECT_FALSE(confidence::FromText("99.5"));
    EXPECT_EQ(confidence::Text(confidence::level999), "99.9");
}

TEST(SimConfidence, WilsonIntervalOfARate) {
    const RateInterval tenInHundred = WilsonInterval(10, 100, confidence::level95);
    EXPECT_NEAR(tenInHundred.low, 0.05523, 1e-5);
    EXPECT_NEAR(tenInHundred.high, 0.17437, 1e-5);
    // Never seen: from 0 up to about z^2 / n, not a negative range.
    const RateInterval never = WilsonInterval(0, 1000000, confidence::level99);
    EXPECT_EQ(never.low, 0.0);
    EXPECT_NEAR(never.high, 6.635e-6, 1e-8);
    const RateInterval always = WilsonInterval(50, 50, confidence::level90);
    EXPECT_EQ(always.high, 1.0);
    EXPECT_LT(always.low, 1.0);
}

TEST(SimConfidence, EveryIntervalFollowsTheLevel) {
    // Eleven batches: ten degrees of freedom.
    const std::vector<std::string> run = {"--hands", "22000", "--seed",    "21",
                                          "--extra", "0",     "--threads", "3"};
    const nlohmann::json usual = Json(run);
    auto at = [&run](const char* level) {
        std::vector<std::string> args = run;
        args.insert(args.end(), {"--confidence", level});
        return Json(args);
    };
    // 95 % is what a run without the option gives, figure for figure.
    EXPECT_EQ(Figures(at("95")), Figures(usual));
    EXPECT_EQ(usual["rtpInterval"], usual["rtpInterval95"]);

    double lastHalf = 0;
    double lastOddsWidth = 0;
    for (const char* level : {"90", "95", "99", "99.9"}) {
        SCOPED_TRACE(level);
        const nlohmann::json j = at(level);
        EXPECT_EQ(j["confidencePercent"], std::stod(level));
        EXPECT_EQ(j["rtpInterval95"], usual["rtpInterval95"]);  // the key keeps its meaning
        const double rtp = j["rtpPercent"];
        const double half = j["rtpHalfWidthPercent"];
        EXPECT_NEAR(j["rtpInterval"][0].get<double>(), rtp - half, 1e-12);
        EXPECT_NEAR(j["rtpInterval"][1].get<double>(), rtp + half, 1e-12);
        EXPECT_GT(half, lastHalf);
        lastHalf = half;
        // The spread is the same; only the t point moves.
        EXPECT_NEAR(half / usual["rtpHalfWidthPercent"].get<double>(),
                    StudentTQuantile(*confidence::FromText(level), 10) /
                        StudentTQuantile(confidence::level95, 10),
                    1e-12);
        const nlohmann::json& line = j["prizeReturn"][11];  // "line": common, a tight range
        const double odds = line["oddsOneIn"];
        EXPECT_LT(line["oddsInterval"][0].get<double>(), odds);
        EXPECT_GT(line["oddsInterval"][1].get<double>(), odds);
        const double width =
            line["oddsInterval"][1].get<double>() - line["oddsInterval"][0].get<double>();
        EXPECT_GT(width, lastOddsWidth);
        lastOddsWidth = width;
    }
    // A kind never paid has odds "more than 1 in ...": an open upper end.
    const nlohmann::json bingo = usual["prizeReturn"][0];
    ASSERT_EQ(bingo["hands"], 0);
    EXPECT_TRUE(bingo["oddsInterval"][1].is_null());
    EXPECT_GT(bingo["oddsInterval"][0].get<double>(), 22000 / 10.0);

    const test::SimOutput text = RunSim(
        {"--hands", "22000", "--seed", "21", "--confidence", "99.9", "--quiet", "--threads", "3"},
        kChunk);
    EXPECT_NE(text.out.find("(99.9 % interval "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("odds, 99.9 % interval"), std::string::npos) << text.out;
}

TEST(SimCheckpoints, EndsRiseByAnEighthToTheLastChunk) {
    for (const uint64_t chunks : {1ull, 2ull, 9ull, 33ull, 152588ull, 15258789063ull}) {
        const std::vector<uint64_t> ends = SimCheckpoints::Ends(chunks);
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back(), chunks);
        for (size_t i = 0; i + 1 < ends.size(); ++i) {
            EXPECT_LT(ends[i], ends[i + 1]);
            if (i < 8) {
                EXPECT_EQ(ends[i], i + 1);
            } else if (i + 2 < ends.size()) {
                EXPECT_LE(ends[i + 1], ends[i] + ends[i] / 8);
            }
        }
        EXPECT_LT(ends.size(), 200u);
    }
}

TEST(SimPrecision, StopsAtTheFirstCheckpointNarrowEnoughAndPlaysThoseHandsExactly) {
    const std::vector<std::string> run = {"--hands",     "4000000", "--seed",       "12",
                                          "--cards",     "4,2",     "--bet",        "1",
                                          "--precision", "4",       "--confidence", "99"};
    auto played = [&run](std::vector<std::string> more) {
        std::vector<std::string> args = run;
        args.insert(args.end(), more.begin(), more.end());
        return Json(args);
    };
    const nlohmann::json sweep = played({"--threads", "4"});
    // The same hands and totals however the chunks are spread.
    EXPECT_EQ(Figures(played({"--threads", "2"})), Figures(sweep));
    for (const nlohmann::json& row : sweep["rows"]) {
        SCOPED_TRACE(row["cards"].dump());
        EXPECT_TRUE(row["precision"]["reached"]);
        EXPECT_LE(row["rtpHalfWidthPercent"].get<double>(), 4);
        EXPECT_LT(row["hands"].get<int64_t>(), 4000000);
        // The checkpoint before was not yet narrow enough, or had too few batches to judge.
        const nlohmann::json& trace = row["convergence"];
        ASSERT_GE(trace.size(), 2u);
        EXPECT_EQ(trace.back()["hands"], row["hands"]);
        const nlohmann::json& before = trace[trace.size() - 2];
        const double beforeHalf =
            (before["interval"][1].get<double>() - before["interval"][0].get<double>()) / 2;
        EXPECT_TRUE(beforeHalf > 4 ||
                    before["hands"].get<int64_t>() < SimCheckpoints::minBatches * kChunk)
            << beforeHalf;
        // What a run of that many hands plays, to the last figure.
        nlohmann::json plain =
            Json({"--hands", row["hands"].dump(), "--seed", row["seed"].dump(), "--cards",
                  row["cards"].dump(), "--confidence", "99", "--threads", "3"});
        nlohmann::json stopped = row;
        stopped.erase("precision");
        EXPECT_EQ(Figures(stopped), Figures(plain));
    }
    // The two configurations spread differently, so they stop apart.
    EXPECT_NE(sweep["rows"][0]["hands"], sweep["rows"][1]["hands"]);

    // Out of reach: every hand is played, and the summary says so.
    const test::SimOutput ceiling = RunSim(
        {"--hands", "50000", "--seed", "12", "--precision", "0.01", "--quiet", "--threads", "2"},
        kChunk);
    EXPECT_NE(ceiling.out.find("hands             50000 "), std::string::npos);
    EXPECT_NE(ceiling.out.find("precision         +/- 0.01 asked: not reached within 50000 hands"),
              std::string::npos)
        << ceiling.out;
}

TEST(SimPrecision, TheSequentialRunStopsAtTheSameCheckpoints) {
    const test::SimOutput run =
        RunSim({"--sequential", "--hands", "3000000", "--seed", "3", "--precision", "6", "--json"},
               kChunk);
    ASSERT_EQ(run.code, 0) << run.err;
    const size_t summary = run.out.rfind('\n', run.out.size() - 2) + 1;
    const nlohmann::json j = nlohmann::json::parse(run.out.substr(summary));
    EXPECT_TRUE(j["precision"]["reached"]);
    EXPECT_LE(j["rtpHalfWidthPercent"].get<double>(), 6);
    const int64_t hands = j["hands"];
    EXPECT_EQ(hands % kChunk, 0);
    const std::vector<uint64_t> ends = SimCheckpoints::Ends(3000000 / kChunk);
    EXPECT_NE(std::find(ends.begin(), ends.end(), static_cast<uint64_t>(hands / kChunk)),
              ends.end());
    // Its last statistics line is for the hand it stopped at.
    const std::string last = "\n" + fmt::format("{:07}", hands) + " E ";
    EXPECT_NE(run.out.substr(0, summary).rfind(last), std::string::npos);
}

}  // namespace
}  // namespace bingo
