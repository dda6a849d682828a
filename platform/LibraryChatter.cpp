#include "platform/LibraryChatter.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define BINGO_CATCH_LIBRARY_CHATTER 1
#endif

namespace bingo {

namespace {

struct Held {
    std::mutex mutex;
    std::deque<std::string> lines;
    DebugLog* forward = nullptr;
};

Held& State() {
    static Held held;
    return held;
}

#ifdef BINGO_CATCH_LIBRARY_CHATTER

/// One printf-style message as one line, without the line break the libraries end it with.
std::string Format(const char* format, va_list args) {
    char buffer[512];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (written < 0) {
        return {};
    }
    std::string line(buffer,
                     std::min<std::size_t>(static_cast<std::size_t>(written), sizeof buffer - 1));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

// The handler types of libasound's snd_lib_error_set_handler and libwayland-client's
// wl_log_set_handler_client. SDL opens both libraries itself at run time, so they are opened
// here the same way rather than linked: a system without them simply has nothing to catch.
using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetHandler = int (*)(AlsaHandler);
using WaylandHandler = void (*)(const char*, va_list);
using WaylandSetHandler = void (*)(WaylandHandler);

void FromAlsa(const char* file, int line, const char* function, int error, const char* format,
              ...) {
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    if (error != 0) {
        text += " (error " + std::to_string(error) + ")";
    }
    // ALSA's own printer says where, as "pcm.c:2666:(snd_pcm_open_noupdate)".
    const std::string where = std::string(file != nullptr ? file : "?") + ":" +
                              std::to_string(line) + ":(" + (function != nullptr ? function : "?") +
                              ") ";
    LibraryChatter::Add("ALSA", where + text);
}

void FromWayland(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    LibraryChatter::Add("Wayland", Format(format, copy));
    va_end(copy);
}

/// The library's symbol, with the library kept open for the rest of the run so that the
/// handler set in it stays.
void* Symbol(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

void InstallCatchers() {
    if (auto set = reinterpret_cast<AlsaSetHandler>(
            Symbol("libasound.so.2", "snd_lib_error_set_handler"))) {
        set(&FromAlsa);
    }
    if (auto set = reinterpret_cast<WaylandSetHandler>(
            Symbol("libwayland-client.so.0", "wl_log_set_handler_client"))) {
        set(&FromWayland);
    }
}

#else

void InstallCatchers() {}

#endif

}  // namespace

void LibraryChatter::Catch() {
    static std::once_flag once;
    std::call_once(once, InstallCatchers);
}

void LibraryChatter::Add(std::string_view source, std::string_view text) {
    Held& held = State();
    std::string line = std::string(source) + ": " + std::string(text);
    const std::lock_guard<std::mutex> lock(held.mutex);
    if (held.forward != nullptr) {
        held.forward->Write(line);
        return;
    }
    if (held.lines.size() == kHeldLines) {
        held.lines.pop_front();
    }
    held.lines.push_back(std::move(line));
}

std::vector<std::string> LibraryChatter::Take() {
    Held& held = State();
    const std::lock_guard<std::mutex> lock(held.mutex);
    std::vector<std::string> lines(held.lines.begin(), held.lines.end());
    held.lines.clear();
    return lines;
}

void LibraryChatter::Forward(DebugLog* log) {
    Held& held = State();
    const std::lock_guard<std::mutex> lock(held.mutex);
    held.forward = log;
}

}  // namespace bingo
