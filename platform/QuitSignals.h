#pragma once

namespace bingo {

/// Makes SIGINT, SIGTERM and SIGHUP ask the program to stop instead of killing it, so that the game
/// can close an open hand and save first. The handler only sets a flag; a second signal of
/// the same kind kills the program as usual, for a program that no longer answers.
void InstallQuitSignals();

/// True once one of those signals arrived.
bool QuitSignalled();

/// Forgets an arrived signal (for tests that raise one).
void ClearQuitSignal();

}  // namespace bingo
