/*
 * Turns KEY=value text into a GameSettings and hands parts of it on to the shell, the adverts and
 * the screen ratio. LoadGameSettings reads the file and passes its text to ReadGameSettings, which
 * sends each pair through ApplyGameSetting and then has CheckGameSettings judge the values that
 * depend on each other. Failures come back as false with a sentence in error, which is written
 * without a null test, so callers must pass a real string. Settings are changed in place: lines
 * applied before a bad one stay applied.
 */
#include "app/game/GameSettings.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>

#include "platform/KeyValueText.h"
#include "platform/SafeFile.h"
#include "platform/TextNumbers.h"

namespace bingo {

namespace {

constexpr int32_t kWorkSizeMax = 100000;
constexpr float kScaleLimit = 10.0f;
constexpr std::size_t kSettingsBytesMax = std::size_t{1} << 20;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Text that does not parse becomes 0 here, so it is refused by the same test as a real 0.
std::optional<float> Stretch(std::string_view text) {
    const std::optional<double> value = ParseDecimal(text);
    // Judged as the float it is kept as: a tiny stretch would otherwise round to 0.
    const float stretch = value ? static_cast<float>(*value) : 0.0f;
    // Written as a negated "greater than" so that NaN, for which every comparison is false, is
    // refused too.
    if (!(stretch > 0.0f) || stretch > kScaleLimit) {
        return std::nullopt;
    }
    return stretch;
}

// Matches the whole text exactly, case included: "True" or "on" gives nothing, which the callers
// report as an error.
std::optional<bool> Truth(std::string_view text) {
    for (const std::string_view yes : {"true", "yes", "1"}) {
        if (text == yes) {
            return true;
        }
    }
    for (const std::string_view no : {"false", "no", "0"}) {
        if (text == no) {
            return false;
        }
    }
    return std::nullopt;
}

// An advert unit is one word: the network would never match one with blanks in it.
bool SetUnit(std::string& field, std::string_view key, std::string_view value, std::string* error) {
    if (value.empty() || value.find_first_of(" \t") != std::string_view::npos) {
        *error = std::string(key) + " must be one word, not " + Quoted(value);
        return false;
    }
    field = std::string(value);
    return true;
}

/// The host part of a web address after its scheme: up to the path, query or fragment,
/// without the user part and the port.
std::string_view HostOf(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // "[::1]:8080" gives "::1". A missing closing bracket gives an empty host, which SetAddress
    // refuses.
    if (authority.starts_with('[')) {  // an IPv6 address holds colons of its own
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view()
                                               : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool HasControlOrBlank(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// The address goes to the system's browser or store, so only plain web addresses are taken.
bool SetAddress(std::string& field, std::string_view key, std::string_view value,
                std::string* error) {
    std::string_view rest;
    for (const std::string_view scheme : {"https://", "http://"}) {
        if (value.starts_with(scheme)) {
            rest = value.substr(scheme.size());
        }
    }
    // Blanks and control characters are looked for in the whole address, path and query included,
    // not just in the host.
    if (rest.empty() || HostOf(rest).empty() || HasControlOrBlank(value)) {
        *error = std::string(key) +
                 " must be an http:// or https:// address with a host and no blanks or control "
                 "characters, not " +
                 Quoted(value);
        return false;
    }
    field = std::string(value);
    return true;
}

}  // namespace

// socialUrl goes into the shell's facebookUrl field; the two names stand for the same address.
ShellSettings GameSettings::Shell() const {
    ShellSettings shell;
    shell.moreGamesUrl = moreGamesUrl;
    shell.facebookUrl = socialUrl;
    shell.adverts = Adverts();
    return shell;
}

// Carries only the unit names. noAds is not part of the result, so whoever needs it has to read it
// from GameSettings.
MyAdMob::Settings GameSettings::Adverts() const {
    MyAdMob::Settings units;
    units.bannerUnitId = bannerUnitId;
    units.interstitialUnitId = interstitialUnitId;
    units.rewardedUnitId = rewardedUnitId;
    return units;
}

ScreenRatio::Settings GameSettings::Ratio() const {
    // Filled by position, so the order must follow the members of ScreenRatio::Settings. Swapping
    // width and height would still compile.
    return {workWidth, workHeight, scaleMin, scaleMax};
}

// Judges one value by itself and writes the field only after the value has passed. scaleMin=2 is
// accepted here even while scaleMax is 1.07, so the two may come in either order;
// CheckGameSettings compares them afterwards.
bool ApplyGameSetting(GameSettings& settings, std::string_view key, std::string_view value,
                      std::string* error) {
    if (key == "bannerUnitId") {
        return SetUnit(settings.bannerUnitId, key, value, error);
    }
    if (key == "interstitialUnitId") {
        return SetUnit(settings.interstitialUnitId, key, value, error);
    }
    if (key == "rewardedUnitId") {
        return SetUnit(settings.rewardedUnitId, key, value, error);
    }
    if (key == "moreGamesUrl") {
        return SetAddress(settings.moreGamesUrl, key, value, error);
    }
    if (key == "socialUrl") {
        return SetAddress(settings.socialUrl, key, value, error);
    }
    if (key == "workWidth" || key == "workHeight") {
        const auto size = ParseWhole<int32_t>(value, 1, kWorkSizeMax);
        if (!size) {
            *error = std::string(key) + " must be a whole number from 1 to " +
                     std::to_string(kWorkSizeMax) + ", not " + Quoted(value);
            return false;
        }
        (key == "workWidth" ? settings.workWidth : settings.workHeight) = *size;
        return true;
    }
    if (key == "scaleMin" || key == "scaleMax") {
        const auto scale = Stretch(value);
        if (!scale) {
            *error =
                std::string(key) + " must be a number above 0 and at most 10, not " + Quoted(value);
            return false;
        }
        (key == "scaleMin" ? settings.scaleMin : settings.scaleMax) = *scale;
        return true;
    }
    if (key == "preferences") {
        settings.preferences = std::string(value);
        return true;
    }
    if (key == "noAds") {
        const auto on = Truth(value);
        if (!on) {
            *error = "noAds must be true/false, yes/no or 1/0, not " + Quoted(value);
            return false;
        }
        settings.noAds = *on;
        return true;
    }
    if (key == "calm" || key == "captions") {
        std::optional<bool>& field = key == "calm" ? settings.calm : settings.captions;
        // Empty puts the choice back to "not set", which differs from false: it undoes a value
        // applied earlier.
        if (value.empty()) {
            field.reset();
            return true;
        }
        const auto on = Truth(value);
        if (!on) {
            *error = std::string(key) + " must be true, false or empty, not " + Quoted(value);
            return false;
        }
        field = *on;
        return true;
    }
    if (key.starts_with(kKeySettingPrefix)) {
        // "key.play" looks up "play". A name that gives a negative index falls through to the
        // unknown-setting error at the end.
        const int32_t button = PlayButtonNamed(key.substr(kKeySettingPrefix.size()));
        std::string why;
        if (button >= 0) {
            if (!settings.keys.Set(static_cast<PlayButton>(button), value, &why)) {
                *error = std::string(key) + ": " + why;
                return false;
            }
            return true;
        }
    }
    if (key == "language") {
        if (!value.empty() && value != "en" && value != "pt" && value != "es") {
            *error = "language must be en, pt, es or empty, not " + Quoted(value);
            return false;
        }
        settings.language = std::string(value);
        return true;
    }
    // The list comes from the two tables, not from the branches above, so a new setting needs both
    // a branch and a table entry.
    std::string names;
    for (const GameSettingKey& known : kGameSettingKeys) {
        names += (names.empty() ? "" : ", ") + std::string(known.name);
    }
    for (const PlayButtonInfo& button : kPlayButtons) {
        names += ", " + std::string(kKeySettingPrefix) + std::string(button.name);
    }
    *error = "unknown setting " + Quoted(key) + " (the settings are " + names + ")";
    return false;
}

// Stops at the first disagreement: the button keys are not looked at while the scales are wrong.
// Equal scales pass.
bool CheckGameSettings(const GameSettings& settings, std::string* error,
                       std::vector<std::string>* involved) {
    if (settings.scaleMin > settings.scaleMax) {
        std::ostringstream text;
        text << "scaleMin (" << settings.scaleMin << ") must not be above scaleMax ("
             << settings.scaleMax << ")";
        *error = text.str();
        if (involved != nullptr) {
            *involved = {"scaleMin", "scaleMax"};
        }
        return false;
    }
    std::array<std::string_view, 2> buttons;
    if (!settings.keys.Check(error, &buttons)) {
        if (involved != nullptr) {
            involved->clear();
            // An empty slot names no button and is skipped. The prefix is put back because
            // ReadGameSettings looks these names up as full setting keys.
            for (const std::string_view button : buttons) {
                if (!button.empty()) {
                    involved->push_back(std::string(kKeySettingPrefix) + std::string(button));
                }
            }
        }
        return false;
    }
    return true;
}

bool ReadGameSettings(std::string_view text, const std::string& name, GameSettings& settings,
                      std::string* error) {
    std::map<std::string, int32_t, std::less<>> lines;  // where each key was last set
    bool ok = true;
    // ok carries a failure out of the callback, as the result of the walk itself is not used.
    ForEachKeyValueLine(text, [&](const KeyValueLine& line) {
        const std::string where = name + ":" + std::to_string(line.number) + ": ";
        if (!line.hasEquals) {
            *error = where + "expected KEY=value, not " + Quoted(line.key);
            ok = false;
            return false;
        }
        std::string why;
        if (!ApplyGameSetting(settings, line.key, line.value, &why)) {
            *error = where + why;
            ok = false;
            return false;
        }
        // A repeated key overwrites its earlier line number, just as its later value replaced the
        // earlier one.
        lines[std::string(line.key)] = line.number;
        return true;
    });
    std::string why;
    std::vector<std::string> involved;
    // Skipped after a bad line, so that line's error is not overwritten.
    if (ok && !CheckGameSettings(settings, &why, &involved)) {
        // Settings that must agree are judged at the last line of those at fault.
        int32_t last = 0;
        for (const std::string& key : involved) {
            const auto at = lines.find(key);
            last = at != lines.end() ? std::max(last, at->second) : last;
        }
        *error = name + ":" + std::to_string(last) + ": " + why;
        ok = false;
    }
    return ok;
}

bool LoadGameSettings(const std::string& path, bool mustExist, GameSettings& settings,
                      std::string* error) {
    const FileRead file = ReadRegularFile(path, kSettingsBytesMax);
    // Returns before any parsing or cross-checking, with settings and error untouched.
    if (file.status == FileRead::Status::MISSING && !mustExist) {
        return true;
    }
    if (file.status != FileRead::Status::READ) {
        *error = "the settings file " + Quoted(path) + " " +
                 (file.status == FileRead::Status::MISSING ? "does not exist" : file.error);
        return false;
    }
    // The path serves as the name, so errors read "path:LINE: why".
    return ReadGameSettings(file.text, path, settings, error);
}

}  // namespace bingo
