#include "platform/ReducedMotion.h"

// The page's own answer (see web/): whether the browser reports prefers-reduced-motion.
extern "C" int bingo_reduced_motion();

namespace bingo {

bool SystemPrefersReducedMotion() {
    return bingo_reduced_motion() != 0;
}

}  // namespace bingo
