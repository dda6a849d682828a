#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/KeyBindings.h"
#include "shell/MyAdMob.h"
#include "shell/ScreenRatio.h"
#include "shell/ShellSettings.h"

namespace bingo {

/// What a deployment sets for the game, read from the settings file and the command line:
/// the advert units, the maker's two web pages, the screen-ratio defaults, where the balance
/// is kept and whether adverts load at all.
struct GameSettings {
    std::string bannerUnitId = "videobingo-banner";
    std::string interstitialUnitId = "videobingo-interstitial";
    std::string rewardedUnitId = "videobingo-rewarded";
    /// The maker's developer page in the application store (a placeholder).
    std::string moreGamesUrl = "https://example.com/store/developer/videobingo";
    /// The maker's page on a social network (a placeholder).
    std::string socialUrl = "https://example.com/social/videobingo";
    int32_t workWidth = 1920;
    int32_t workHeight = 1080;
    float scaleMin = 0.93f;
    float scaleMax = 1.07f;
    /// The preference file; empty: preferences.txt in the per-user videobingo folder.
    std::string preferences;
    /// Every advert load fails, as on a device without a network.
    bool noAds = false;
    /// "en", "pt" or "es" over the device's language; empty: the device's. The player's own
    /// pick on the menu and --language come before it.
    std::string language;
    /// Calm mode (no shake, no coins, nothing flashing faster than once a second) and the
    /// caption line of the sounds; nothing: the calm follows the system's wish for reduced
    /// motion and the captions show while the sound is off. The player's own pick on the menu
    /// comes before them.
    std::optional<bool> calm;
    std::optional<bool> captions;
    /// The keys of the play screen's buttons (key.play=Return, ...).
    KeyBindings keys;

    ShellSettings Shell() const;
    MyAdMob::Settings Adverts() const;
    ScreenRatio::Settings Ratio() const;
};

/// A settings key with what it means, for the help text.
struct GameSettingKey {
    std::string_view name;
    std::string_view meaning;
};

inline constexpr std::array<GameSettingKey, 14> kGameSettingKeys{{
    {"bannerUnitId", "advert unit of the banner"},
    {"interstitialUnitId", "advert unit of the interstitial"},
    {"rewardedUnitId", "advert unit of the rewarded video"},
    {"moreGamesUrl", "the maker's store page (MORE GAMES), http:// or https://"},
    {"socialUrl", "the maker's social page (FOLLOW US), http:// or https://"},
    {"workWidth", "design width of the layout, 1 to 100000"},
    {"workHeight", "design height of the layout, 1 to 100000"},
    {"scaleMin", "smallest stretch of the layout, above 0 and at most 10"},
    {"scaleMax", "largest stretch of the layout, above 0 and at most 10"},
    {"preferences", "preference file with the balance; empty: the default"},
    {"noAds", "true: every advert load fails (true/false, yes/no, 1/0)"},
    {"language", "en, pt or es over the device's language; empty: the device's"},
    {"calm", "true: calm mode; false: never; empty: as the system asks (reduced motion)"},
    {"captions", "true: a caption for every sound; false: never; empty: while the sound is off"},
}};

/// The prefix of the settings that give the play screen's buttons their keys: key.play,
/// key.extra, key.bet, key.cards, key.numbers, key.speed and key.auto, each one or two key
/// names separated by a comma (key.play=Return, Space), or nothing for no key.
inline constexpr std::string_view kKeySettingPrefix = "key.";

/// Sets key to value; false, with error saying why, when the key is unknown or the value
/// does not fit it (settings then keeps its old value).
bool ApplyGameSetting(GameSettings& settings, std::string_view key, std::string_view value,
                      std::string* error);

/// False, with error saying why, when settings that must agree do not (scaleMin above
/// scaleMax, two buttons with the same key, a button with a key the game keeps); involved, when
/// given, gets the keys of the settings at fault.
bool CheckGameSettings(const GameSettings& settings, std::string* error,
                       std::vector<std::string>* involved = nullptr);

/// Reads "KEY=value" lines into settings: blanks around key and value are dropped, empty
/// lines and lines starting with '#' are skipped. On the first bad line: false, with error
/// "name:LINE: why"; settings that disagree are judged at the last of their lines.
bool ReadGameSettings(std::string_view text, const std::string& name, GameSettings& settings,
                      std::string* error);

/// Reads the file at path into settings. A missing file leaves the defaults unless
/// mustExist is set; then, like an unreadable file, one that is no regular file (a folder,
/// a FIFO) or a bad line, it gives false with error.
bool LoadGameSettings(const std::string& path, bool mustExist, GameSettings& settings,
                      std::string* error);

}  // namespace bingo
