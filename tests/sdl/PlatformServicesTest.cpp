/*
 * Runs the SDL language lookup, font search, preference folder and web opener against the real
 * library and file system. The font test therefore needs the DejaVu fonts installed, and the
 * folder test leaves XDG_DATA_HOME changed for the rest of the process.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/sdl/FontFiles.h"
#include "runtime/sdl/SdlLanguage.h"
#include "runtime/sdl/SdlPaths.h"
#include "runtime/sdl/SdlWebOpener.h"
#include "tests/sdl/SdlTestSupport.h"

namespace bingo {
namespace {

TEST(SdlLanguageTest, GivesTheFirstPreferredLanguageInLowerCase) {
    ASSERT_TRUE(sdltest::StartDummySdl());
    const struct {
        const char* locales;
        const char* code;
    } cases[] = {
        {"pt_BR,en_US", "pt"},
        {"es", "es"},
        {"EN_gb,pt", "en"},
    };
    SdlLanguage language;
    for (const auto& c : cases) {
        // The hint replaces the system's locale list: from "pt_BR,en_US" the first entry is taken
        // and its region cut off, giving "pt".
        SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locales);
        EXPECT_EQ(language.LanguageCode(), c.code) << c.locales;
    }
    // Hints are global to SDL, so a leftover one would reach later tests.
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

TEST(FontFilesTest, FindsDejaVuOrNamesThePackage) {
    std::string error;
    const auto found = FindFontFiles("", &error);
    ASSERT_TRUE(found.has_value()) << error;
    EXPECT_NE(found->regular.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(found->bold.find("DejaVuSans-Bold.ttf"), std::string::npos);

    EXPECT_FALSE(FindFontFiles("/nonexistent/fonts", &error).has_value());
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(SdlPathsTest, PreferenceFolderIsWritable) {
    ASSERT_TRUE(sdltest::StartDummySdl());
    const auto home = sdltest::TempFolder("home");
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto folder = SdlPreferenceFolder("bingo-tests", "videobingo");
    ASSERT_TRUE(folder.has_value());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(folder->rfind(home.string(), 0), 0u) << *folder;
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(SdlWebOpenerTest, RefusesAnEmptyAddress) {
    SdlWebOpener opener;
    EXPECT_FALSE(opener.Open(""));
}

}  // namespace
}  // namespace bingo
