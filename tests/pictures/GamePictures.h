#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/GameScene.h"
#include "platform/CapturedLog.h"
#include "platform/FixedLanguage.h"
#include "platform/ManualClock.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingWebOpener.h"
#include "platform/XoshiroRandom.h"
#include "runtime/headless/HeadlessRuntime.h"
#include "tests/pictures/PictureCanvas.h"

namespace bingo {

/// The whole game as the program assembles it, drawn with the generated sprites on a canvas
/// of a chosen size, in a chosen device language, from a fresh preference store. Frames of
/// 1/60 s are stepped without drawing; the checks draw the frame they look at.
class GamePictures {
public:
    /// Seed 8 deals a first hand that opens the extra phase at a price of 4.
    GamePictures(const std::string& languageCode, int32_t width, int32_t height, uint64_t seed = 8,
                 float pixelRatio = 1.0f);
    ~GamePictures();

    bool Ok() const { return scene_ != nullptr; }
    GameScene& Scene() { return *scene_; }
    GameCtrl& Game() { return scene_->Game(); }
    Slot& Model() { return scene_->Game().slot; }

    void Step(int32_t frames = 1);
    bool StepUntil(int32_t maxFrames, const std::function<bool()>& done);
    /// A scripted press, then a frame; false when the button did not take it.
    bool Press(int32_t target);
    void PressKey(Key key);
    /// Steps until no drop, count-up or pattern sound is running.
    bool StepUntilIdle();

    /// Draws a frame and looks at it as a player would: every button lies inside the window,
    /// nothing else drawn is cut by the window's edges (it is inside or wholly outside, the
    /// backgrounds and the ball chute apart), and every text fits its box and shows one
    /// language.
    void ExpectReadable(const std::string& what);
    /// Checks only that every shown button lies inside the window, from the layout alone.
    void ExpectButtonsInside(const std::string& what);
    /// Checks, from the records of what the frame shows, that a phone player can read and press
    /// it: every button at least 44 x 44 CSS px and the pressable ones at least 8 CSS px apart
    /// (one inside another apart), every text at least 12 CSS px, and the card numbers, the
    /// counters and the big display's number at least 16 CSS px.
    void ExpectPhoneSizes(const std::string& what);
    /// Every self-translating text holds a piece for each of the three languages (or one
    /// piece for all).
    void ExpectEveryStaticTextInThreeLanguages();

    /// The contrast of the element's text against what lies under it: the median ratio of
    /// the relative luminances (plus 0.05) of the letters' own pixels and of the same pixels
    /// drawn without them. 0 when no letter pixel is found.
    double TextContrast(Element& text);

    /// What a walk does at each screen and state it comes to, named.
    using Look = std::function<void(const std::string& what)>;
    /// From the menu through every screen and message of the game: the menu with its focus
    /// frame, each page of the help, the credit screen, the play screen in the bet phase,
    /// paused, in the extra phase with every marker (and its pattern panel unfolded where it
    /// folds away), asking for a scratch, with the banner of a paid hand (the smallest and the
    /// largest too), refused for lack of credit, with the jackpot celebration, with its counters
    /// at their largest and counting down to an advert, the interstitial, the credit screen
    /// with its offers and the rewarded video.
    void WalkEveryScreen(const Look& look);
    /// The player's own screens: the last hands, empty and after a hand with an extra ball, the
    /// figures (at their largest too) with the question before a reset, the stop rules of automatic
    /// play, the play screen under automatic play and muted, and the menu in each language picked
    /// on it.
    void WalkThePlayersScreens(const Look& look);
    /// The contrast of one text of a frame against what lies under it, measured as
    /// TextContrast does, with the rule it must meet: 4.5:1, or 3:1 for large text (24 CSS px,
    /// or 18.7 CSS px in bold). The captions of buttons drawn as refusing a press are inactive
    /// and need meet none.
    struct TextContrastRecord {
        std::string path;
        std::string text;
        float fontSize = 0.0f;
        double ratio = 0.0;
        double least = 4.5;
        bool inactive = false;
    };
    /// Every text the next frame shows, each measured from the pixels inside its box: drawn
    /// once with every text, and once per set of texts whose boxes do not meet, without them.
    std::vector<TextContrastRecord> TextContrasts();
    /// Checks every text of the frame against its rule, and keeps the lowest ratio of those
    /// that must meet one over every frame checked.
    void ExpectTextContrast(const std::string& what);
    /// The lowest ratio checked so far, with the text and the frame it was in.
    struct Lowest {
        double ratio = 0.0;
        std::string where;
    };
    const Lowest& LowestContrast() const { return lowest_; }

    /// Draws a frame and writes it as name.png.
    void Save(const std::string& name);

    PictureCanvas picture;

private:
    ManualClock clock_{1'700'000'000};
    CapturedLog log_;
    MemoryPreferenceStore store_;
    XoshiroRandom random_;
    FixedLanguage language_;
    RecordingWebOpener web_;
    Services services_;
    HeadlessRuntime runtime_;
    std::unique_ptr<GameScene> scene_;
    Lowest lowest_;
};

}  // namespace bingo
