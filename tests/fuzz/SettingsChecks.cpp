/*
 * Feeds one fuzz input to the settings reader and turns the outcome into text: an empty result
 * means the input passed, anything else names the rule that was broken. A refusal must carry its
 * line number, and accepted settings must also meet the checks made here.
 */
#include <algorithm>
#include <regex>

#include "app/game/GameSettings.h"
#include "tests/fuzz/ParserChecks.h"

namespace bingo {

namespace {

bool SafeAddress(const std::string& url) {
    const size_t scheme = url.starts_with("https://") ? 8 : url.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme ||
        std::string_view("/?#").find(url[scheme]) != std::string_view::npos) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        // With a signed char, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

std::string CheckSettingsParser(std::string_view input) {
    GameSettings settings;
    std::string error;
    if (!ReadGameSettings(input, "fuzz.txt", settings, &error)) {
        static const std::regex where("^fuzz\\.txt:[0-9]+: .+");
        return std::regex_search(error, where) ? "" : "a refusal without its line: " + error;
    }
    if (!CheckGameSettings(settings, &error)) {
        return "took settings that disagree: " + error;
    }
    if (!SafeAddress(settings.moreGamesUrl) || !SafeAddress(settings.socialUrl)) {
        return "took an unsafe web address";
    }
    for (const std::string* unit :
         {&settings.bannerUnitId, &settings.interstitialUnitId, &settings.rewardedUnitId}) {
        if (unit->empty() || unit->find_first_of(" \t") != std::string::npos) {
            return "took an advert unit that is not one word";
        }
    }
    // Negating the comparison also refuses NaN, which is not greater than zero.
    if (!(settings.scaleMin > 0.0f) || settings.workWidth < 1 || settings.workHeight < 1) {
        return "took a size or stretch out of range";
    }
    return {};
}

}  // namespace bingo
