#pragma once

#include <ostream>

namespace bingo {

/// The whole simulator: reads the arguments, runs, writes the summary to out and the
/// progress bar (when errIsTerminal) and errors to err. Returns the exit code: 0, or 2 for
/// bad arguments.
int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal);

}  // namespace bingo
