/*
 * Polls for a quit signal once per tick and passes it to the stage as a quit request.
 */
#include "app/game/QuitSignalWatch.h"

#include "platform/QuitSignals.h"
#include "runtime/Stage.h"

namespace bingo {

void QuitSignalWatch::Tick(float dt) {
    (void)dt;
    Stage* stage = GetStage();
    if (stage != nullptr && QuitSignalled()) {
        stage->RequestQuit();
    }
}

}  // namespace bingo
