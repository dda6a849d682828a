#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game/WindowMemory.h"

namespace bingo {
namespace {

WindowPlacement Placed(int32_t width, int32_t height, int32_t x, int32_t y) {
    WindowPlacement place;
    place.width = width;
    place.height = height;
    place.placed = true;
    place.x = x;
    place.y = y;
    return place;
}

TEST(WindowMemoryTest, NoteReadsBackAsWritten) {
    WindowPlacement full = Placed(1600, 900, -1920, 40);  // on a display left of the first
    full.fullScreen = true;
    WindowPlacement maximised = Placed(64, 8192, 0, 0);
    maximised.maximised = true;
    const WindowPlacement unplaced;
    for (const WindowPlacement& place : {full, maximised, unplaced}) {
        EXPECT_EQ(ReadWindowPlacement(WindowPlacementText(place), WindowPlacement{}), place);
    }
}

// The note is the game's own: whatever is wrong in it keeps the default of that key only.
TEST(WindowMemoryTest, BadValuesKeepTheDefaults) {
    const WindowPlacement defaults = Placed(1280, 720, 10, 20);
    struct Case {
        const char* text;
        WindowPlacement expected;
    };
    WindowPlacement full = defaults;
    full.fullScreen = true;
    const Case cases[] = {
        {"", defaults},
        {"width=63\nheight=8193\n", defaults},                 // outside the --window range
        {"width=wide\nheight=\nfullscreen=1\n", defaults},     // not numbers, not true/false
        {"x=5\n", defaults},                                   // half a position
        {"x=5\ny=99999999999\n", defaults},                    // out of any desktop
        {"\xff\xfe=\x01\nnoise\nfullscreen = true \n", full},  // junk around a good line
        {"width=800\nheight=600\nx=-3\ny=4\nshade=dark\n", Placed(800, 600, -3, 4)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWindowPlacement(c.text, defaults), c.expected) << c.text;
    }
}

TEST(WindowMemoryTest, SavedNoteMakesItsFolderAndLoadsBack) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("bingo_window_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string path = (folder / "videobingo" / "window.txt").string();
    const WindowPlacement defaults;
    EXPECT_EQ(LoadWindowPlacement(path, defaults), defaults);  // none yet

    const WindowPlacement place = Placed(900, 500, 30, 40);
    std::string error;
    ASSERT_TRUE(SaveWindowPlacement(path, place, &error)) << error;
    EXPECT_EQ(LoadWindowPlacement(path, defaults), place);
    // A folder in the way is an error to report, not a crash.
    EXPECT_FALSE(SaveWindowPlacement(path + "/inside", place, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bingo
