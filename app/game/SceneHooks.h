#pragma once

#include "runtime/sdl/FrameLoop.h"

namespace bingo {

class GameScene;
class Stage;

/// The frame loop's hooks on a scene: its report line, and the buttons by their press-script
/// words. Both must outlive the loop.
FrameLoopHooks SceneHooks(GameScene& scene, Stage& stage);

}  // namespace bingo
