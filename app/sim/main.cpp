#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/sim/SimMain.h"

#ifdef BINGO_MPI
#include "app/sim/MpiCluster.h"
#else
#include "app/sim/LocalCluster.h"
#endif

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // A reader that stops early (a test battery on --rng-stream) ends the output with a failed
    // write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#ifdef BINGO_MPI
    bingo::MpiCluster cluster(&argc, &argv);
#else
    bingo::LocalCluster cluster;
#endif
    return bingo::SimMain(argc, argv, std::cout, std::cerr, isatty(fileno(stderr)) != 0, cluster);
}
