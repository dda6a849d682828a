/*
 * Answers false without asking the system, so callers see no preference.
 */
#include "platform/ReducedMotion.h"

namespace bingo {

bool SystemPrefersReducedMotion() {
    return false;
}

}  // namespace bingo
