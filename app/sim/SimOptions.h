#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/sim/SimConfidence.h"

namespace bingo {

/// What one simulator invocation is asked to do.
struct SimOptions {
    static constexpr int64_t handsMax = 1000000000000000;  // 10^15
    /// The single-game run counts hands in a signed 32-bit field.
    static constexpr int64_t sequentialHandsMax = 2147483647;
    static constexpr int32_t threadsMax = 1024;
    static constexpr int32_t extraMax = 11;
    /// Largest balance, top-up limit and top-up: far from the 32-bit balance's end.
    static constexpr int32_t balanceMax = 1000000000;
    static constexpr int32_t shardsMax = 1000000;

    int64_t hands = 1000000;
    int32_t cards = 4;
    int32_t bet = 1;
    /// Extra balls to buy in every hand before closing it.
    int32_t extra = 0;
    uint64_t seed = 0;
    /// False: the caller picks a seed from the system's entropy.
    bool seedGiven = false;
    int32_t threads = 1;
    bool sequential = false;
    bool trace = false;
    bool json = false;
    bool quiet = false;
    /// Hands per chunk of a parallel run and per batch of the interval; not an option, as the
    /// totals of a seed depend on it.
    int64_t chunkHands = 65536;

    /// The balance every game object starts with, and the top-up before each call: topUpAmount
    /// credits whenever the balance is topUpBelow or less. The defaults are the in-game run's.
    int32_t startBalance = 10000;
    int32_t topUpBelow = 9999;
    int32_t topUpAmount = 10000;

    /// Every value given for --cards, --bet and --extra; more than one anywhere makes a sweep
    /// over every combination. cards, bet and extra hold the first ones.
    std::vector<int32_t> cardsValues{4};
    std::vector<int32_t> betValues{1};
    std::vector<int32_t> extraValues{0};
    /// Where to write the rows as CSV; empty for none.
    std::string csvPath;
    /// Write the generator's raw output instead of playing.
    bool rngStream = false;
    /// The arguments as given, for the machine-readable outputs.
    std::string commandLine;
    /// The same, word by word, without the program's name: what a part file keeps, so that
    /// merge can read the run back.
    std::vector<std::string> arguments;

    /// Where --json writes; empty for standard output (the summary's text then stays there).
    std::string jsonPath;
    /// Where to write the HTML report; empty for none.
    std::string reportPath;
    /// Every interval's level, in tenths of a per cent (SimConfidence.h).
    int32_t confidenceLevel = confidence::level95;
    /// Stop once the return's interval is at most this many percentage points either side;
    /// 0 plays every hand.
    double precision = 0.0;
    /// This process plays share shard of shards (1 to shards) of the chunked run; 0 of 0 for
    /// the whole run.
    int32_t shard = 0;
    int32_t shards = 0;
    /// A shard of a run with a precision plays at least the run's first this many hands.
    int64_t shardMinHands = 0;

    bool IsSweep() const { return cardsValues.size() * betValues.size() * extraValues.size() > 1; }
};

/// The outcome of reading the command line.
struct SimParse {
    SimOptions options;
    /// False: do not run; print text (help to standard output when exitCode is 0, an error
    /// to standard error otherwise) and exit with exitCode.
    bool run = false;
    int exitCode = 0;
    std::string text;
};

/// Reads and checks the arguments; nothing else happens until they are all valid.
/// defaultThreads is used when --threads is not given.
SimParse ParseSimArguments(int argc, const char* const* argv, int32_t defaultThreads);

/// "bingo-sim" and the arguments as one line a shell would read back the same.
std::string ShellLine(const std::vector<std::string>& arguments);

/// The tool's version, as --version and the machine-readable outputs give it.
const char* SimVersion();

}  // namespace bingo
