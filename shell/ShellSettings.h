#pragma once

#include <string>

#include "shell/MyAdMob.h"

namespace bingo {

/// What a deployment sets for the shell: the maker's two web pages and the advertising
/// network's unit identifiers. The default addresses are placeholders of the maker's pages.
struct ShellSettings {
    /// The maker's developer page in the application store.
    std::string moreGamesUrl =
        "https://play.google.com/store/apps/developer?id=Bingo+Parlour+Games";
    /// The maker's page on a social network.
    std::string facebookUrl = "https://www.facebook.com/bingoparlourgames";
    MyAdMob::Settings adverts;
};

}  // namespace bingo
