// The fused loop as a program, so that it can be timed beside bingo-sim itself: takes
// bingo-sim's arguments for a sequential run (--hands, --seed, --cards, --bet, --extra and the
// balance options) and writes the same summary.

#include <chrono>
#include <iostream>

#include "app/sim/SimOptions.h"
#include "app/sim/SimReport.h"
#include "bench/support/FusedRun.h"

int main(int argc, char** argv) {
    bingo::SimParse parse = bingo::ParseSimArguments(argc, argv, 1);
    if (!parse.run) {
        (parse.exitCode == 0 ? std::cout : std::cerr) << parse.text << '\n';
        return parse.exitCode;
    }
    const bingo::SimOptions& options = parse.options;
    if (!options.sequential || !options.seedGiven || options.trace || options.json) {
        std::cerr << "fused-run: give --sequential and --seed, without --trace or --json\n";
        return 2;
    }
    bingo::SimRunInfo info;
    info.options = options;
    const auto start = std::chrono::steady_clock::now();
    const bingo::SimTotals totals = bingo::FusedRun(options);
    info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << bingo::SummaryText(totals, info);
    return 0;
}
