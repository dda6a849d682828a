/*
 * Gives the build's version and commit, and joins them to a program's name, leaving out the git
 * part when the commit is empty.
 */
#include "app/version/ProgramVersion.h"

#include "BuildVersion.inc"

namespace bingo {

std::string_view ProjectVersion() {
    return BINGO_VERSION;
}

std::string_view BuildCommit() {
    return BINGO_COMMIT;
}

std::string VersionLine(std::string_view program) {
    std::string line = std::string(program) + " " + std::string(ProjectVersion());
    if (!BuildCommit().empty()) {
        line += " (git " + std::string(BuildCommit()) + ")";
    }
    return line;
}

}  // namespace bingo
