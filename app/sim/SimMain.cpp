#include "app/sim/SimMain.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/sim/ProgressBar.h"
#include "app/sim/SimReport.h"
#include "app/sim/SimRunner.h"
#include "platform/XoshiroRandom.h"

namespace bingo {

int SimMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            bool errIsTerminal) {
    const auto cores = static_cast<int32_t>(std::thread::hardware_concurrency());
    SimParse parse = ParseSimArguments(argc, argv, cores > 0 ? cores : 1);
    if (!parse.run) {
        (parse.exitCode == 0 ? out : err) << parse.text << '\n';
        return parse.exitCode;
    }
    SimOptions& options = parse.options;
    if (!options.seedGiven) {
        options.seed = XoshiroRandom::EntropySeed();
    }

    const bool showProgress = errIsTerminal && !options.quiet;
    if (showProgress) {
        err << "bingo-sim: seed " << options.seed << '\n';
    }
    ProgressBar progress(err, showProgress, options.hands);
    SimRunInfo info;
    info.options = options;
    const auto start = std::chrono::steady_clock::now();
    SimTotals totals;
    if (options.sequential) {
        totals = RunSequential(options, out, progress);
        info.threads = 1;
    } else {
        totals = RunParallel(options, progress);
        info.threads = std::min<int64_t>(options.threads, ChunkCount(options));
    }
    info.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress.Finish();

    if (options.json) {
        out << SummaryJson(totals, info).dump() << '\n';
    } else {
        out << SummaryText(totals, info);
    }
    out.flush();
    return 0;
}

}  // namespace bingo
