#pragma once

#include "play/HandShow.h"

namespace bingo {

/// Puts a hand show straight into a phase, for tests of what others make of it.
struct HandShowProbe {
    static void SetPhase(HandShow& show, ShowPhase phase) { show.SetPhase(phase); }
};

}  // namespace bingo
