#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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

// The value after "name " in the program's counter line, up to the next comma.
std::string CounterOf(const std::string& output, const std::string& name) {
    const std::size_t at = output.find(", " + name + " ");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + name.size() + 3;
    return output.substr(begin, output.find_first_of(",\n", begin) - begin);
}

std::string CreditOf(const std::string& output) {
    const std::string key = ": credit ";
    const std::size_t at = output.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + key.size();
    return output.substr(begin, output.find(',', begin) - begin);
}

TEST_F(GameProgramTest, ScriptedHandIsDrawnAndItsBalanceKeptForTheNextRun) {
    const auto shot = folder / "shot.png";
    const auto preferences = folder / "preferences.txt";
    // A turbo hand, then the play button closes an extra phase if one opened; time enough
    // for a small prize to be counted into the credit.
    const std::string common = "--headless --seed 8 --preferences '" + preferences.string() + "' ";
    const ProgramRun run = RunGame(
        common + "--frames 900 --press 30:extra,400:play --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CounterOf(run.output, "balls"), "30") << run.output;

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);

    // A drawn screen has many colours and little of the black the frame is cleared to.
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

    // The file holds the balance the credit counter showed, and the next run starts from it.
    const std::string credit = CreditOf(run.output);
    ASSERT_FALSE(credit.empty()) << run.output;
    std::ifstream file(preferences);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("PCREDIT=" + credit + "\n"), std::string::npos) << text.str();
    const ProgramRun next = RunGame(common + "--frames 2");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(CreditOf(next.output), credit) << next.output;
}

TEST_F(GameProgramTest, RefusedScriptedPressIsReported) {
    // The bet button is refused while the balls drop.
    const ProgramRun run = RunGame("--headless --frames 40 --seed 1 --preferences '" +
                                   (folder / "p.txt").string() + "' --press 10:play,20:bet");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frame 20: bet was not pressable"), std::string::npos) << run.output;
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
