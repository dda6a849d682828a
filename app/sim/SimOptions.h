#pragma once

#include <cstdint>
#include <string>

namespace bingo {

/// What one simulator invocation is asked to do.
struct SimOptions {
    static constexpr int64_t handsMax = 1000000000000000;  // 10^15
    /// The single-game run counts hands in a signed 32-bit field.
    static constexpr int64_t sequentialHandsMax = 2147483647;
    static constexpr int32_t threadsMax = 1024;
    static constexpr int32_t extraMax = 11;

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

}  // namespace bingo
