// The MPI build of bingo-sim under mpirun: four ranks on this machine, talking over the
// loopback and shared memory only, must add up to what one process plays.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/SimMain.h"

namespace bingo {
namespace {

/// The program's standard output under mpirun -np ranks.
std::string RunUnderMpi(const std::string& args, int ranks = 4,
                        const std::string& outputs = " --json --quiet --threads 2") {
    std::string command =
        std::string(BINGO_MPIEXEC) + " -np " + std::to_string(ranks) + " --oversubscribe";
    if (::geteuid() == 0) {
        command += " --allow-run-as-root";
    }
    // No network beyond this machine: shared memory between the ranks, the loopback for the
    // launcher's own messages.
    command +=
        " --mca btl self,vader --mca btl_vader_single_copy_mechanism none"
        " --mca oob_tcp_if_include lo --mca btl_tcp_if_include lo ";
    command += std::string(BINGO_SIM_PROGRAM) + " " + args + outputs;
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return output;
    }
    std::array<char, 4096> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), n);
    }
    EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
    return output;
}

nlohmann::json RunAlone(const std::string& args) {
    std::vector<std::string> words = {"bingo-sim"};
    std::istringstream in(args + " --json --quiet --threads 3");
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) {
        argv.push_back(w.c_str());
    }
    std::ostringstream out, err;
    EXPECT_EQ(SimMain(static_cast<int>(argv.size()), argv.data(), out, err, false), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

/// Everything but how the run was timed, spread and invoked.
nlohmann::json Figures(nlohmann::json summary) {
    for (const char* key :
         {"seconds", "handsPerSecond", "commandLine", "threads", "processes", "merged"}) {
        summary.erase(key);
    }
    if (summary.contains("rows")) {
        for (nlohmann::json& row : summary["rows"]) {
            row = Figures(row);
        }
    }
    return summary;
}

TEST(SimMpi, FourRanksAddUpToOneProcess) {
    // Five chunks of one configuration, then a sweep whose chunks fall unevenly on the ranks.
    const std::string cases[] = {
        "--hands 300000 --seed 5 --cards 4 --bet 1 --extra 3",
        "--hands 70000 --seed 6 --cards 1-2 --bet 1,10 --extra 0,11",
        // Stopped at a precision: every rank learns the totals after each checkpoint and
        // judges alike.
        "--hands 3000000 --seed 7 --cards 3,4 --precision 1.5 --confidence 99",
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const std::string text = RunUnderMpi(args);
        const nlohmann::json spread = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(spread.is_discarded()) << "only rank 0 writes, one JSON object:\n" << text;
        EXPECT_EQ(spread["processes"], 4);
        EXPECT_EQ(Figures(spread), Figures(RunAlone(args)));
    }
}

TEST(SimMpi, ShardsOfRanksMergeToOneProcess) {
    // Each share of a job array may itself be an MPI job.
    const std::string run = "--hands 400000 --seed 9 --extra 3";
    const std::string folder = ::testing::TempDir();
    std::vector<std::string> merge = {"bingo-sim", "merge"};
    for (int k = 1; k <= 2; ++k) {
        const std::string part =
            folder + "mpi-part-" + std::to_string(k) + "-" + std::to_string(::getpid()) + ".json";
        RunUnderMpi(run + " --shard " + std::to_string(k) + "/2 --json " + part, 2,
                    " --quiet --threads 2");
        merge.push_back(part);
    }
    merge.push_back("--json");
    std::vector<const char*> argv;
    for (const std::string& w : merge) {
        argv.push_back(w.c_str());
    }
    std::ostringstream out, err;
    ASSERT_EQ(SimMain(static_cast<int>(argv.size()), argv.data(), out, err, false), 0) << err.str();
    EXPECT_EQ(Figures(nlohmann::json::parse(out.str())), Figures(RunAlone(run)));
    std::remove(merge[2].c_str());
    std::remove(merge[3].c_str());
}

TEST(SimMpi, RanksAgreeOnASeedFromTheSystem) {
    const nlohmann::json spread =
        nlohmann::json::parse(RunUnderMpi("--hands 140000 --cards 3"), nullptr, false);
    ASSERT_FALSE(spread.is_discarded());
    const std::string seed = std::to_string(spread["seed"].get<uint64_t>());
    EXPECT_EQ(Figures(spread), Figures(RunAlone("--hands 140000 --cards 3 --seed " + seed)));
}

}  // namespace
}  // namespace bingo
