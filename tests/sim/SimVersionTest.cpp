/*
 * Runs SimMain in-process on argument arrays and string streams, and checks that the printed
 * version line and the JSON summary carry the same project version and commit as the build.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/sim/SimMain.h"
#include "app/version/ProgramVersion.h"

namespace bingo {
namespace {

// A summary kept in a file says which build made it; --version says it alone.
TEST(SimVersion, VersionLineAndSummaryNameTheBuild) {
    std::ostringstream out, err;
    const char* version[] = {"bingo-sim", "--version"};
    ASSERT_EQ(SimMain(2, version, out, err, false), 0) << err.str();
    EXPECT_EQ(out.str(), VersionLine("bingo-sim") + "\n");
    // The equality above would hold for whatever text VersionLine returns; this pins the version
    // itself.
    EXPECT_TRUE(out.str().starts_with("bingo-sim " BINGO_PROJECT_VERSION)) << out.str();
    EXPECT_EQ(err.str(), "");

    std::ostringstream json, quiet;
    const char* run[] = {"bingo-sim", "--hands", "100", "--seed", "1", "--json"};
    ASSERT_EQ(SimMain(6, run, json, quiet, false), 0) << quiet.str();
    const nlohmann::json j = nlohmann::json::parse(json.str());
    EXPECT_EQ(j["version"], BINGO_PROJECT_VERSION);
    // A build that knows no commit must write null, not an empty string.
    if (BuildCommit().empty()) {
        EXPECT_TRUE(j["commit"].is_null());
    } else {
        EXPECT_EQ(j["commit"], std::string(BuildCommit()));
    }
}

}  // namespace
}  // namespace bingo
