#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace bingo {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the built game with the dummy SDL drivers, so no display or sound card is needed.
ProgramRun RunGame(const std::string& arguments) {
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                BINGO_GAME_PROGRAM + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("bingo_game_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(GameProgramTest, HeadlessRunWritesAScreenshotOfTheScene) {
    const auto shot = folder / "shot.png";
    const ProgramRun run = RunGame("--headless --frames 30 --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);

    // A drawn scene has many colours and little of the black the frame is cleared to.
    std::set<uint32_t> colours;
    int32_t black = 0;
    int32_t samples = 0;
    for (int32_t y = 0; y < picture->h; y += 8) {
        const auto* row = static_cast<const uint32_t*>(picture->pixels) +
                          static_cast<std::ptrdiff_t>(y) * (picture->pitch / 4);
        for (int32_t x = 0; x < picture->w; x += 8) {
            const uint32_t rgb = row[x] & 0xFFFFFFu;
            colours.insert(rgb);
            black += rgb == 0 ? 1 : 0;
            ++samples;
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_LT(black, samples / 10);
}

TEST_F(GameProgramTest, BadOptionsStopWithUsageErrorNamingTheOption) {
    for (const std::string option : {"--bogus", "--window"}) {
        const ProgramRun run = RunGame("--headless " + option + " wide");
        EXPECT_EQ(run.exitCode, 2) << option;
        EXPECT_NE(run.output.find(option), std::string::npos) << run.output;
    }
}

TEST_F(GameProgramTest, MissingFontStopsNamingThePackage) {
    const ProgramRun run = RunGame("--headless --fonts '" + (folder / "no_fonts").string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("fonts-dejavu-core"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace bingo
