#pragma once

// Runs bingo-sim in the test's own process, as the program's main would.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/LocalCluster.h"
#include "app/sim/SimMain.h"

namespace bingo::test {

struct SimOutput {
    int code = 0;
    std::string out;
    std::string err;
};

/// bingo-sim args; with chunkHands, the run is cut into chunks (and batches) of that many
/// hands, so that a test of many chunks stays small.
inline SimOutput RunSim(const std::vector<std::string>& args, int64_t chunkHands = 0) {
    std::vector<const char*> argv = {"bingo-sim"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    std::ostringstream out, err;
    SimOutput result;
    SimParse parse = ParseSimArguments(static_cast<int>(argv.size()), argv.data(), 4);
    if (chunkHands > 0 && parse.run) {
        parse.options.chunkHands = chunkHands;
        LocalCluster alone;
        result.code = SimRun(parse.options, out, err, false, alone);
    } else {
        result.code = SimMain(static_cast<int>(argv.size()), argv.data(), out, err, false);
    }
    result.out = out.str();
    result.err = err.str();
    return result;
}

/// The figures of a summary, without what says how the run was timed, spread or invoked.
inline nlohmann::json Figures(nlohmann::json summary) {
    for (const char* key :
         {"seconds", "handsPerSecond", "commandLine", "threads", "processes", "part", "merged"}) {
        summary.erase(key);
    }
    if (summary.contains("rows")) {
        for (nlohmann::json& row : summary["rows"]) {
            row = Figures(row);
        }
    }
    return summary;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// A folder of the test's own, removed with it.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("bingo-sim-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace bingo::test
