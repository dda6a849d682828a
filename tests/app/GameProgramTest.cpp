#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FilePreferenceStore.h"

namespace bingo {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// Runs the built game with the dummy SDL drivers, so no display or sound card is needed.
// environment holds extra VAR=value words for the program.
ProgramRun RunGame(const std::string& arguments, const std::string& environment = "") {
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment +
                                " '" + std::string(BINGO_GAME_PROGRAM) + "' " + arguments + " 2>&1";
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
        // Runs in a window note their size in the configuration folder: never the tester's.
        config = folder / "config";
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::filesystem::path config;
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

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The balance the preference file holds; empty when it holds none.
std::string SavedCredit(const std::filesystem::path& preferences) {
    const std::string text = FileText(preferences);
    const std::string key = "PCREDIT=";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + key.size();
    return text.substr(begin, text.find('\n', begin) - begin);
}

// The frame of the program's closing counter line.
std::string LastFrameOf(const std::string& output) {
    const std::string key = "videobingo: frame ";
    const std::size_t at = output.rfind(key);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + key.size();
    return output.substr(begin, output.find(':', begin) - begin);
}

TEST_F(GameProgramTest, ScriptedHandIsDrawnAndItsBalanceKeptForTheNextRun) {
    const auto shot = folder / "shot.png";
    const auto preferences = folder / "preferences.txt";
    // A turbo hand, then the play button closes an extra phase if one opened; time enough
    // for a small prize to be counted into the credit.
    const std::string common = "--headless --seed 8 --preferences '" + preferences.string() + "' ";
    const ProgramRun run =
        RunGame(common + "--frames 900 --press 10:menu.play,30:extra,400:play --screenshot '" +
                shot.string() + "'");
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
    const ProgramRun next = RunGame(common + "--frames 3 --press 1:menu.play");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(CreditOf(next.output), credit) << next.output;
}

// The layout follows the window's size in CSS pixels: a phone's 1170 x 2532 pixels at a pixel
// ratio of 3 are 390 x 844 CSS px, a portrait screen, and the dump of the last frame counts in
// CSS px from the window's top-left corner.
TEST_F(GameProgramTest, PixelRatioChoosesTheLayoutAndTheDumpCountsInCssPixels) {
    const auto dump = folder / "layout.json";
    const std::string common = "--headless --seed 8 --preferences '" + (folder / "p.txt").string() +
                               "' --frames 200 --press 10:menu.play ";
    const ProgramRun phone = RunGame(common + "--window 1170x2532 --pixel-ratio 3 --layout-dump '" +
                                     dump.string() + "'");
    ASSERT_EQ(phone.exitCode, 0) << phone.output;
    EXPECT_EQ(CounterOf(phone.output, "layout"), "portrait") << phone.output;

    std::ifstream file(dump);
    const nlohmann::json list = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(list.is_array()) << "not a JSON list";
    const nlohmann::json* play = nullptr;
    const nlohmann::json* number = nullptr;
    for (const nlohmann::json& e : list) {
        EXPECT_LT(e["x"].get<double>(), 390.0) << e;
        EXPECT_LT(e["y"].get<double>(), 844.0) << e;
        const std::string path = e["path"];
        if (path == "screens/playScreen/buttonsHolder/button#4") {
            play = &e;
        }
        if (number == nullptr && path.find("/numbers/cell") != std::string::npos &&
            e["name"] == "number") {
            number = &e;
        }
    }
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE((*play)["pressable"].get<bool>());
    EXPECT_GE((*play)["width"].get<double>(), 44.0);
    EXPECT_GE((*play)["height"].get<double>(), 44.0);
    EXPECT_LE((*play)["x"].get<double>() + (*play)["width"].get<double>(), 390.0);
    ASSERT_NE(number, nullptr);
    EXPECT_GE((*number)["fontSize"].get<double>(), 16.0);
    EXPECT_LT((*number)["fontSize"].get<double>(), 20.0);  // CSS px, not screen pixels
    EXPECT_FALSE((*number)["text"].get<std::string>().empty());

    // Turned sideways it is a phone held in landscape; the same pixels at a pixel ratio of 1
    // are a large desktop window.
    const ProgramRun sideways = RunGame(common + "--window 2532x1170 --pixel-ratio 3");
    ASSERT_EQ(sideways.exitCode, 0) << sideways.output;
    EXPECT_EQ(CounterOf(sideways.output, "layout"), "compact") << sideways.output;
    const ProgramRun desktop = RunGame(common + "--window 2532x1170");
    ASSERT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(CounterOf(desktop.output, "layout"), "wide") << desktop.output;
}

// Menu, three hands by keyboard, the help and credit screens, and out by Escape from the menu.
TEST_F(GameProgramTest, WalksEveryScreenAndKeepsTheBalanceTheGameShowed) {
    const auto preferences = folder / "preferences.txt";
    const std::string script =
        "10:menu.play "
        "30:key:space 700:key:space "     // a hand that opens an extra phase, then closes it
        "1000:key:space 1600:key:space "  // the same again
        "2200:key:space "                 // a hand that closes by itself
        "2800:key:escape 2830:menu.help 2860:help.up 2890:help.back "
        "2920:menu.credit 3000:credit.back "  // leaving the credit screen shows an interstitial
        "3350:advert.close 3380:key:escape";
    const ProgramRun run = RunGame("--headless --seed 8 --frames 5000 --preferences '" +
                                   preferences.string() + "' --press '" + script + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("not pressable"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("RATIO: LARGE"), std::string::npos) << run.output;
    // Escape on the menu ended the run long before its frames ran out.
    EXPECT_EQ(LastFrameOf(run.output), "3381") << run.output;
    EXPECT_EQ(CounterOf(run.output, "screen"), "menu") << run.output;
    EXPECT_EQ(CounterOf(run.output, "hands"), "3") << run.output;
    EXPECT_EQ(CounterOf(run.output, "hands since advert"), "0") << run.output;
    const std::string credit = CreditOf(run.output);
    ASSERT_FALSE(credit.empty()) << run.output;
    EXPECT_NE(credit, "10000");
    EXPECT_EQ(SavedCredit(preferences), credit);
}

TEST_F(GameProgramTest, QuittingInAnOpenExtraPhasePaysItsPendingPrize) {
    // The hand is still dropping its balls when the window is closed; in a window (under the
    // dummy video driver) as on the headless canvas.
    for (const std::string mode : {"--headless --frames 5000", "--no-sound"}) {
        const auto preferences = folder / (mode.substr(2, 4) + ".txt");
        const ProgramRun run = RunGame(mode + " --seed 8 --preferences '" + preferences.string() +
                                       "' --press 10:menu.play,30:key:space,200:quit");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(
            run.output.find("closed the open hand on the way out: 3 credits paid, balance 9999"),
            std::string::npos)
            << run.output;
        EXPECT_EQ(SavedCredit(preferences), "9999") << mode;
    }
}

// The terminal closing (SIGHUP) is as much a request to stop as SIGTERM.
TEST_F(GameProgramTest, TerminateAndHangUpSignalsStopSafely) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const auto preferences = folder / ("preferences" + std::to_string(signal) + ".txt");
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::string prefs = preferences.string();
            // The refused press at frame 900 is the sign that the extra phase stands open.
            execl(BINGO_GAME_PROGRAM, BINGO_GAME_PROGRAM, "--headless", "--seed", "8", "--frames",
                  "1000000", "--preferences", prefs.c_str(), "--press",
                  "10:menu.play,30:key:space,900:credit.back", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        std::string output;
        std::array<char, 512> buffer{};
        bool signalled = false;
        ssize_t got = 0;
        while ((got = read(out[0], buffer.data(), buffer.size())) > 0) {
            output.append(buffer.data(), static_cast<std::size_t>(got));
            if (!signalled && output.find("credit.back was not pressable") != std::string::npos) {
                kill(child, signal);
                signalled = true;
            }
        }
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(signalled) << output;
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_EQ(CreditOf(output), "9996") << output;
        EXPECT_NE(output.find("3 credits paid, balance 9999"), std::string::npos) << output;
        EXPECT_EQ(SavedCredit(preferences), "9999");
    }
}

// What the game must not use or cannot do stops it at once with one message naming the file
// and the reason: exit 1 for the run's own files and devices, 2 for files named as options.
TEST_F(GameProgramTest, FilesItMustNotUseStopItWithAMessage) {
    const auto held = folder / "held.txt";
    NullLog quiet;
    const FilePreferenceStore::Opened holder = FilePreferenceStore::Open(held.string(), quiet);
    ASSERT_NE(holder.store, nullptr) << holder.error;
    const auto fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto badFonts = folder / "fonts";
    std::filesystem::create_directories(badFonts);
    std::ofstream(badFonts / "DejaVuSans.ttf") << "not a font at all";
    const std::string prefs = " --preferences '" + (folder / "p.txt").string() + "'";
    const std::string hidden = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY";

    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
        std::string environment = {};
    };
    const Case cases[] = {
        {"--headless --preferences /dev/null", 1,
         "videobingo: the preference file /dev/null is not a regular file (a device); nothing "
         "was written"},
        {"--headless --preferences '" + folder.string() + "'", 1,
         folder.string() + " is not a regular file (a folder)"},
        {"--headless --preferences '" + held.string() + "'", 1,
         "videobingo: the game is already running with the preference file " + held.string()},
        {"--headless --settings '" + folder.string() + "'" + prefs, 2,
         "is not a regular file (a folder)"},
        {"--headless --settings '" + fifo.string() + "'" + prefs, 2,
         "is not a regular file (a FIFO)"},
        {"--headless --press '@" + folder.string() + "'" + prefs, 2,
         "cannot read the press script \"" + folder.string() + "\": it is not a regular file"},
        {"--headless --screenshot /dev/full" + prefs, 1,
         "cannot write /dev/full: it is not a regular file (a device); nothing was written"},
        {"--headless --screenshot '" + fifo.string() + "'" + prefs, 1,
         "cannot write " + fifo.string() + ": it is not a regular file (a FIFO)"},
        {"--headless --fonts '" + badFonts.string() + "'" + prefs, 1,
         "the font " + (badFonts / "DejaVuSans.ttf").string() + " cannot be opened"},
        {"--no-sound" + prefs, 1, "no display to open a window on", hidden},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunGame(c.arguments, c.environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_FALSE(std::filesystem::exists(folder / "p.txt")) << "a refused run wrote its file";
}

TEST_F(GameProgramTest, DamagedPreferenceFileIsKeptAndTheGameGoesOn) {
    const auto preferences = folder / "preferences.txt";
    std::ofstream(preferences) << "PCREDIT=50000x\nPJACKPOT1=45000000\n";
    const ProgramRun run = RunGame("--headless --frames 3 --press 1:menu.play --preferences '" +
                                   preferences.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("videobingo: " + preferences.string() + " holds lines that cannot be read"),
        std::string::npos)
        << run.output;
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.txt.damaged-")) {
            copies.push_back(entry.path());
        }
    }
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(FileText(copies[0]), "PCREDIT=50000x\nPJACKPOT1=45000000\n");
    EXPECT_EQ(CreditOf(run.output), "10000") << run.output;  // the balance's default
}

// Automatic play at top speed for as long as the adverts let it.
TEST_F(GameProgramTest, WithoutAdvertsHandsGoOnUncountedPastTheInterstitial) {
    std::string script = "10:menu.play";
    for (int32_t frame = 20; frame < 30; ++frame) {
        script += "," + std::to_string(frame) + ":speed";
    }
    script += ",40:auto";
    const std::string common = "--headless --seed 8 --frames 20000 --press " + script;
    const ProgramRun withAds =
        RunGame(common + " --preferences '" + (folder / "a.txt").string() + "'");
    ASSERT_EQ(withAds.exitCode, 0) << withAds.output;
    // The 29th press shows the interstitial instead, which stops automatic play.
    EXPECT_EQ(CounterOf(withAds.output, "hands"), "28") << withAds.output;
    EXPECT_EQ(CounterOf(withAds.output, "hands since advert"), "0") << withAds.output;

    const ProgramRun noAds =
        RunGame(common + " --no-ads --preferences '" + (folder / "b.txt").string() + "'");
    ASSERT_EQ(noAds.exitCode, 0) << noAds.output;
    EXPECT_GT(std::stoi(CounterOf(noAds.output, "hands")), 40) << noAds.output;
    EXPECT_EQ(CounterOf(noAds.output, "hands since advert"), "28") << noAds.output;
}

TEST_F(GameProgramTest, SettingsFileAndHelpSayWhereTheFilesAre) {
    const auto data = folder / "data";
    const std::string home = "XDG_DATA_HOME='" + data.string() + "'";
    const auto settings = config / "videobingo" / "settings.txt";
    const auto old = data / "videobingo" / "settings.txt";
    const ProgramRun help = RunGame("--help", home);
    EXPECT_EQ(help.exitCode, 0) << help.output;
    for (const auto& file : {data / "videobingo" / "preferences.txt", settings, old,
                             config / "videobingo" / "window.txt"}) {
        EXPECT_NE(help.output.find(file.string()), std::string::npos) << file << help.output;
    }

    // The default settings file is read; a bad line in it stops the program naming it. Where
    // older builds kept it is read only while the new one is missing.
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(old) << "# adverts off for this machine\nnoAds=true\nscaleMax=big\n";
    const ProgramRun oldBad = RunGame("--headless --frames 2", home);
    EXPECT_EQ(oldBad.exitCode, 2) << oldBad.output;
    EXPECT_NE(oldBad.output.find(old.string() + ":3: scaleMax"), std::string::npos)
        << oldBad.output;
    std::ofstream(settings) << "noAds=true\nworkWidth=0\n";
    const ProgramRun bad = RunGame("--headless --frames 2", home);
    EXPECT_EQ(bad.exitCode, 2) << bad.output;
    EXPECT_NE(bad.output.find(settings.string() + ":2: workWidth"), std::string::npos)
        << bad.output;
    std::ofstream(settings) << "noAds=true\n";
    const ProgramRun good = RunGame("--headless --frames 2", home);
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

TEST_F(GameProgramTest, VersionNamesTheProjectVersion) {
    const ProgramRun run = RunGame("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.output.starts_with("videobingo " BINGO_PROJECT_VERSION)) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

// The size of the PNG at path, from its header; 0 x 0 when there is none.
std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return {0, 0};
    }
    const auto word = [&](std::size_t at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

// In a window (the dummy video driver's 1024 x 768 display) the size, the position and full
// screen carry over to the next run; a size asked for is a window of that size.
TEST_F(GameProgramTest, WindowStartsAsTheLastRunLeftIt) {
    const auto memory = config / "videobingo" / "window.txt";
    const auto shot = folder / "shot.png";
    const std::string common =
        "--no-sound --press 3:quit --preferences '" + (folder / "p.txt").string() + "' ";
    struct Step {
        std::string arguments;
        std::pair<uint32_t, uint32_t> picture;
        std::string note;  // lines the note must hold after the run
    };
    const Step steps[] = {
        {"--window 800x600", {800, 600}, "width=800\nheight=600\nx=112\ny=84\nfullscreen=false\n"},
        {"", {800, 600}, "width=800\nheight=600\nx=112\ny=84\nfullscreen=false\n"},
        // Full screen keeps the windowed size for later.
        {"--fullscreen", {1024, 768}, "width=800\nheight=600\nx=112\ny=84\nfullscreen=true\n"},
        {"", {1024, 768}, "width=800\nheight=600\nx=112\ny=84\nfullscreen=true\n"},
        {"--window 640x480", {640, 480}, "width=640\nheight=480\nx=112\ny=84\nfullscreen=false\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.arguments);
        std::filesystem::remove(shot);
        const ProgramRun run =
            RunGame(common + step.arguments + " --screenshot '" + shot.string() + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("Renderer: software"), std::string::npos) << run.output;
        EXPECT_EQ(PngSize(shot), step.picture);
        EXPECT_NE(FileText(memory).find(step.note), std::string::npos) << FileText(memory);
    }

    // A note from a display that is gone no longer places the window; a damaged one is
    // passed over. Headless runs neither read nor write it.
    std::ofstream(memory) << "width=700\nheight=500\nx=-5000\ny=9000\nfullscreen=maybe\n";
    const ProgramRun away = RunGame(common + "--screenshot '" + shot.string() + "'");
    ASSERT_EQ(away.exitCode, 0) << away.output;
    EXPECT_EQ(PngSize(shot), std::make_pair(700u, 500u));
    EXPECT_NE(FileText(memory).find("x=162\ny=134\nfullscreen=false\n"), std::string::npos)
        << FileText(memory);
    const std::string before = FileText(memory);
    ASSERT_EQ(RunGame("--headless --frames 2 --preferences '" + (folder / "p.txt").string() + "'")
                  .exitCode,
              0);
    EXPECT_EQ(FileText(memory), before);
}

// What SDL and the libraries under it print on their own stays off the terminal: without a
// display the game's message comes alone, and without a sound device the run plays silently
// with one line saying so.
TEST_F(GameProgramTest, WhatTheLibrariesPrintStaysOffTheTerminal) {
    const std::string prefs = " --preferences '" + (folder / "p.txt").string() + "'";
    const ProgramRun blind =
        RunGame("--no-sound" + prefs,
                "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR");
    EXPECT_EQ(blind.exitCode, 1);
    EXPECT_EQ(blind.output,
              "videobingo: no display to open a window on (no X11 or Wayland display was found) "
              "(try --headless where there is no display)\n");

    // A device name ALSA cannot have, so that no machine's sound card opens.
    const ProgramRun silent =
        RunGame("--press 3:quit" + prefs, "SDL_AUDIODRIVER=alsa AUDIODEV=bingo-no-such-device");
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(silent.output.find("ALSA lib"), std::string::npos) << silent.output;
    std::vector<std::string> sound;
    std::istringstream lines(silent.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Sound: ")) {
            sound.push_back(line);
        }
    }
    ASSERT_EQ(sound.size(), 1u) << silent.output;
    EXPECT_TRUE(sound[0].starts_with("Sound: none, the game plays silently (")) << sound[0];
}

TEST_F(GameProgramTest, RefusedScriptedPressIsReported) {
    // The bet button is refused while the balls drop.
    const ProgramRun run =
        RunGame("--headless --frames 40 --seed 1 --preferences '" + (folder / "p.txt").string() +
                "' --press 5:menu.play,10:play,20:bet");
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

// Without --fonts the font comes through fontconfig, here told of one folder only.
TEST_F(GameProgramTest, FontsComeThroughFontconfigAndStopTheGameWhenMissing) {
    const auto fonts = folder / "fonts";
    std::filesystem::create_directories(fonts);
    const auto setup = folder / "fonts.conf";
    std::ofstream(setup) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string()
                         << "</dir><cachedir>" << (folder / "cache").string()
                         << "</cachedir></fontconfig>\n";
    const std::string env = "FONTCONFIG_FILE='" + setup.string() + "'";
    const std::string prefs = "--preferences '" + (folder / "p.txt").string() + "' ";

    const ProgramRun none = RunGame("--headless --frames 2 " + prefs, env);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find("videobingo: font not found: fontconfig knows no DejaVu Sans "
                               "(install the Debian package fonts-dejavu-core"),
              std::string::npos)
        << none.output;
    const ProgramRun noFolder = RunGame("--headless --frames 2 " + prefs + "--fonts '" +
                                        (folder / "no_fonts").string() + "'");
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.output.find("fonts-dejavu-core"), std::string::npos) << noFolder.output;

    // The regular face alone also draws the bold text; --fonts wins over fontconfig.
    const ProgramRun system = RunGame("--headless --frames 2 " + prefs);
    ASSERT_EQ(system.exitCode, 0) << system.output;
    const std::size_t at = system.output.find("Fonts: ");
    ASSERT_NE(at, std::string::npos) << system.output;
    const std::string regular = system.output.substr(at + 7, system.output.find(',', at) - at - 7);
    std::filesystem::copy_file(regular, fonts / "DejaVuSans.ttf");
    const ProgramRun found = RunGame("--headless --frames 2 " + prefs, env);
    ASSERT_EQ(found.exitCode, 0) << found.output;
    const std::string copy = (fonts / "DejaVuSans.ttf").string();
    EXPECT_NE(found.output.find("Fonts: " + copy + ", " + copy + "\n"), std::string::npos)
        << found.output;
    const ProgramRun chosen =
        RunGame("--headless --frames 2 " + prefs + "--fonts '" +
                    std::filesystem::path(regular).parent_path().string() + "'",
                env);
    ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
    EXPECT_NE(chosen.output.find("Fonts: " + regular + ", "), std::string::npos) << chosen.output;
}

// The game finds its sprites from its own folder: a copy of the program alone has none.
TEST_F(GameProgramTest, ProgramWithoutAssetsBesideItStops) {
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(BINGO_GAME_PROGRAM, bin / "videobingo");
    const std::string program = (bin / "videobingo").string();
    FILE* pipe =
        popen(("SDL_VIDEODRIVER=dummy '" + program + "' --headless --frames 2 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << output;
    EXPECT_NE(output.find("videobingo: no sprites beside the program: looked in " +
                          (folder / "share" / "videobingo" / "sprites").string() + " " +
                          (folder / "assets" / "sprites").string()),
              std::string::npos)
        << output;
}

}  // namespace
}  // namespace bingo
