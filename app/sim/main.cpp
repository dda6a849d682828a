#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/sim/SimMain.h"

#ifdef BINGO_MPI
#include "app/sim/MpiCluster.h"
#else
#include "app/sim/LocalCluster.h"
#endif

#if defined(BINGO_HAVE_ISATTY)
#include <unistd.h>
#elif defined(_WIN32)
#include <io.h>
#endif

namespace {

/// The progress bar is for a person watching, not for a file or a pipe.
bool ErrorsGoToATerminal() {
#if defined(BINGO_HAVE_ISATTY)
    return isatty(fileno(stderr)) != 0;
#elif defined(_WIN32)
    return _isatty(_fileno(stderr)) != 0;
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
#ifdef SIGPIPE
    // A reader that stops early (a test battery on --rng-stream) ends the output with a failed
    // write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef BINGO_MPI
    bingo::MpiCluster cluster(&argc, &argv);
#else
    bingo::LocalCluster cluster;
#endif
    return bingo::SimMain(argc, argv, std::cout, std::cerr, ErrorsGoToATerminal(), cluster);
}
