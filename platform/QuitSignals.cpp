#include "platform/QuitSignals.h"

#include <atomic>
#include <csignal>

namespace bingo {

namespace {

// A signal handler can reach nothing but a lock-free atomic outside any object; the platform
// layer is where such process-wide state lives.
std::atomic<bool> quitSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal flag must be lock-free");

extern "C" void OnQuitSignal(int) {
    quitSignalled.store(true, std::memory_order_relaxed);
}

void Catch(int signal) {
    // The first signal asks; the handler is then reset, so a second one kills.
#ifdef BINGO_HAVE_SIGACTION
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
#else
    // std::signal resets the handler on delivery where sigaction is missing (Windows).
    std::signal(signal, OnQuitSignal);
#endif
}

}  // namespace

void InstallQuitSignals() {
    Catch(SIGINT);
    Catch(SIGTERM);
#ifdef SIGHUP
    Catch(SIGHUP);  // the terminal closed: as much a request to stop as the others
#endif
}

bool QuitSignalled() {
    return quitSignalled.load(std::memory_order_relaxed);
}

void ClearQuitSignal() {
    quitSignalled.store(false, std::memory_order_relaxed);
}

}  // namespace bingo
