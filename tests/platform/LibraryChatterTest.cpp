/*
 * Checks that lines reported by outside libraries are held in a bounded, process-wide buffer until
 * Take empties it, or go straight to a log while Forward has one. The first test feeds lines in
 * through Add; the second calls Catch, loads the real ALSA and Wayland client libraries and
 * provokes a failure in each. Since the buffer is shared, both tests begin by taking out whatever
 * is already there.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/CapturedLog.h"
#include "platform/LibraryChatter.h"

namespace bingo {
namespace {

bool Holds(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LibraryChatterTest, HeldUntilTakenOrForwardedAndBoundedMeanwhile) {
    LibraryChatter::Take();
    for (std::size_t i = 0; i < LibraryChatter::kHeldLines + 6; ++i) {
        LibraryChatter::Add("SDL", "line " + std::to_string(i));
    }
    const std::vector<std::string> held = LibraryChatter::Take();
    ASSERT_EQ(held.size(), LibraryChatter::kHeldLines);
    EXPECT_EQ(held.front(), "SDL: line 6");  // the oldest gave way
    EXPECT_EQ(held.back(), "SDL: line " + std::to_string(LibraryChatter::kHeldLines + 5));
    EXPECT_TRUE(LibraryChatter::Take().empty());

    CapturedLog log;
    LibraryChatter::Forward(&log);
    LibraryChatter::Add("ALSA", "straight through");
    // Goes back to holding lines, and ends the use of log, a local that dies with this test.
    LibraryChatter::Forward(nullptr);
    LibraryChatter::Add("ALSA", "held again");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ALSA: straight through"});
    EXPECT_EQ(LibraryChatter::Take(), std::vector<std::string>{"ALSA: held again"});
}

// The real libraries, made to complain as they do on a machine without a sound card or a
// display; skipped where the library is not installed.
TEST(LibraryChatterTest, CatchesWhatAlsaAndWaylandPrint) {
    LibraryChatter::Catch();
    LibraryChatter::Take();
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    void* wayland = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr && wayland == nullptr) {
        GTEST_SKIP() << "neither libasound nor libwayland-client is installed";
    }
    if (alsa != nullptr) {
        using Open = int (*)(void**, const char*, int, int);
        auto open = reinterpret_cast<Open>(dlsym(alsa, "snd_pcm_open"));
        ASSERT_NE(open, nullptr);
        void* pcm = nullptr;
        EXPECT_LT(open(&pcm, "bingo-no-such-device", 0, 0), 0);
        // Taking here also empties the buffer, so the Wayland part below can compare the whole
        // list with its single line.
        const std::vector<std::string> lines = LibraryChatter::Take();
        EXPECT_TRUE(Holds(lines, "Unknown PCM bingo-no-such-device"))
            << testing::PrintToString(lines);
        EXPECT_TRUE(lines.back().starts_with("ALSA: pcm.c:")) << lines.back();
    }
    if (wayland != nullptr) {
        using Connect = void* (*)(const char*);
        auto connect = reinterpret_cast<Connect>(dlsym(wayland, "wl_display_connect"));
        ASSERT_NE(connect, nullptr);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // A copy, because the pointer from getenv may no longer be valid once unsetenv has run.
        const std::optional<std::string> kept =
            runtime != nullptr ? std::optional<std::string>(runtime) : std::nullopt;
        unsetenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(connect(nullptr), nullptr);
        // A variable that was not set before stays unset.
        if (kept) {
            setenv("XDG_RUNTIME_DIR", kept->c_str(), 1);
        }
        EXPECT_EQ(LibraryChatter::Take(),
                  std::vector<std::string>{
                      "Wayland: error: XDG_RUNTIME_DIR is invalid or not set in the environment."});
    }
}

}  // namespace
}  // namespace bingo
