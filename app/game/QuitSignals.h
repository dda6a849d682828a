#pragma once

#include "runtime/ScreenObject.h"

namespace bingo {

/// Makes SIGINT and SIGTERM ask the program to stop instead of killing it, so that the game
/// can close an open hand and save first. The handler only sets a flag; a second signal of
/// the same kind kills the program as usual, for a program that no longer answers.
void InstallQuitSignals();

/// True once one of those signals arrived.
bool QuitSignalled();

/// Forgets an arrived signal (for tests that raise one).
void ClearQuitSignal();

/// Turns an arrived signal into the stage's quit, in the frame after it arrived. Attach it to
/// an element that stays shown (the stage's root).
class QuitSignalWatch : public ScreenObject {
public:
    void Tick(float dt) override;
};

}  // namespace bingo
