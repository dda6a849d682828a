#pragma once

namespace bingo {

class Element;

/// The elements of one stand-in advert format, for the network to fill and tests to read.
/// Missing parts (a banner has no close button or progress bar) are nullptr.
struct StandInAdOverlay {
    Element* root = nullptr;     // shown while the advert is on screen
    Element* label = nullptr;    // "ADVERT"
    Element* product = nullptr;  // the made-up product being advertised
    Element* close = nullptr;    // the close button; its text counts down while it waits
    Element* progressTrack = nullptr;
    Element* progressFill = nullptr;  // grows from the left as the video runs
};

}  // namespace bingo
