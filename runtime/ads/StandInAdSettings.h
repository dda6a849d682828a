#pragma once

#include <cstdint>
#include <string>

namespace bingo {

class DebugLog;

/// How the stand-in network behaves. Times are seconds of frame time.
struct StandInAdSettings {
    float loadDelay = 1.5f;     // from LoadAd to the end of the load
    float closeDelay = 5.0f;    // an interstitial's close button waits this long
    float videoLength = 15.0f;  // a rewarded video runs this long before it pays
    bool failLoads = false;     // every load that ends while set fails: no adverts at all
    std::string rewardType = "credits";
    double rewardAmount = 1.0;
    /// The word over every advert, in the player's language.
    std::string label = "ADVERT";
    /// The language of the made-up products' words: 0 English, 1 Portuguese, 2 Spanish.
    int32_t language = 0;
    /// Where the stand-in notes what it shows and for which advert unit, since neither is
    /// the player's business; may be unset. Not owned.
    DebugLog* log = nullptr;
    // Sprites from the catalogue, when one is given: a flat white one tinted for the
    // backdrops and the progress bar (flat to its edges, so that the screen dims evenly and the
    // bar keeps square ends however it is stretched), a panel for the advert and a button for
    // the close buttons.
    std::string plainSprite = "plain";
    std::string panelSprite = "dialog_bg";
    std::string buttonSprite = "button_grey";
};

}  // namespace bingo
