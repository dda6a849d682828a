// Golden runs: the simulator's output for fixed seeds and settings, recorded once
// (`bingo-sim ARGS --json`) and never re-recorded: the first nineteen cases from the build of
// commit 5877cb4, the grid of every card count, bet 1, 7, 10 and extra 0, 3, 11 (sequential
// traces and chunked totals) and the jackpot trace from that of 6bd01f4, whose game code is
// the same. Any change to the draws, their order or the rules shows here as a changed line or
// total.
//
// tests/sim/golden/cases.txt lists "name|arguments". name.txt holds what the run wrote: the
// start message, the statistics lines and trace lines exactly, then the JSON summary. For the
// long traces ("longtrace-...") the lines before the summary are kept as their count and
// FNV-1a 64-bit digest, to keep the repository small.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimMain.h"
#include "platform/SimdLevel.h"
#include "tests/support/SimdLevels.h"

namespace bingo {
namespace {

struct GoldenCase {
    std::string name;
    std::vector<std::string> args;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<GoldenCase> Cases() {
    std::vector<GoldenCase> cases;
    std::istringstream in(ReadFile(std::string(BINGO_GOLDEN_DIR) + "/cases.txt"));
    for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find('|');
        if (bar == std::string::npos) {
            continue;
        }
        GoldenCase c{line.substr(0, bar), {}};
        std::istringstream words(line.substr(bar + 1));
        for (std::string word; words >> word;) {
            c.args.push_back(word);
        }
        cases.push_back(c);
    }
    return cases;
}

std::string RunSim(const GoldenCase& c) {
    std::vector<const char*> argv = {"bingo-sim"};
    for (const std::string& a : c.args) {
        argv.push_back(a.c_str());
    }
    argv.push_back("--json");
    std::ostringstream out;
    std::ostringstream err;
    const int code = SimMain(static_cast<int>(argv.size()), argv.data(), out, err, false);
    EXPECT_EQ(code, 0) << err.str();
    return out.str();
}

/// The output split into the lines before the summary and the summary's JSON line.
struct Output {
    std::string body;
    nlohmann::json summary;
};

Output Split(const std::string& text) {
    const size_t last = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
    const size_t cut = last == std::string::npos ? 0 : last + 1;
    Output out{text.substr(0, cut), nlohmann::json::parse(text.substr(cut), nullptr, false)};
    return out;
}

uint64_t Fnv1a64(const std::string& text) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : text) {
        h = (h ^ c) * 0x100000001b3ull;
    }
    return h;
}

/// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want);
    std::istringstream b(got);
    std::string la;
    std::string lb;
    for (int n = 1;; ++n) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) {
            return "no difference";
        }
        if (!ha || !hb || la != lb) {
            return "line " + std::to_string(n) + ":\n  want " + (ha ? la : "(end)") + "\n  got  " +
                   (hb ? lb : "(end)");
        }
    }
}

// On every instruction-set level the processor runs: each must give the same games.
class GoldenRuns : public ::testing::TestWithParam<SimdLevel> {
protected:
    void SetUp() override { ASSERT_TRUE(SetSimdLevel(GetParam())); }
    void TearDown() override { SetSimdLevel(SupportedSimdLevel()); }
};

TEST_P(GoldenRuns, SimulatorOutputIsBitForBitAsRecorded) {
    const std::vector<GoldenCase> cases = Cases();
    ASSERT_GE(cases.size(), 10u) << "golden case list missing";
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string recorded =
            ReadFile(std::string(BINGO_GOLDEN_DIR) + "/" + c.name + ".txt");
        ASSERT_FALSE(recorded.empty());
        const Output got = Split(RunSim(c));
        ASSERT_FALSE(got.summary.is_discarded());

        nlohmann::json want;
        if (c.name.rfind("longtrace", 0) == 0) {
            std::istringstream in(recorded);
            std::string word;
            int64_t lines = 0;
            std::string digest;
            std::string json;
            in >> word >> lines >> word >> digest;
            std::getline(in, json);
            std::getline(in, json);
            want = nlohmann::json::parse(json, nullptr, false);
            int64_t gotLines = 0;
            for (const char ch : got.body) {
                gotLines += ch == '\n' ? 1 : 0;
            }
            EXPECT_EQ(gotLines, lines);
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx",
                          static_cast<unsigned long long>(Fnv1a64(got.body)));
            EXPECT_EQ(std::string(hex), digest) << "the trace changed";
        } else {
            const Output wantOut = Split(recorded);
            want = wantOut.summary;
            EXPECT_TRUE(got.body == wantOut.body) << FirstDifference(wantOut.body, got.body);
        }
        ASSERT_FALSE(want.is_discarded());
        // Every recorded figure but the timings; fields added later are free.
        for (const auto& [key, value] : want.items()) {
            if (key == "seconds" || key == "handsPerSecond") {
                continue;
            }
            EXPECT_EQ(got.summary.value(key, nlohmann::json()), value) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, GoldenRuns, ::testing::ValuesIn(SupportedLevels()), LevelName);

}  // namespace
}  // namespace bingo
