/*
 * Forwards to RunWindowLoop, passing on eachSecond and dropping the other hooks.
 */
#include "runtime/sdl/FrameLoop.h"
#include "runtime/sdl/SdlWindow.h"

namespace bingo {

void RunFrames(SdlWindow& window, Stage& stage, FrameLoopHooks hooks) {
    RunWindowLoop(window, stage, hooks.eachSecond);
}

}  // namespace bingo
