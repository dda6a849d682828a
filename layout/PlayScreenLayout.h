#pragma once

#include <array>
#include <cstdint>

#include "platform/Services.h"
#include "play/AudioCtrl.h"
#include "play/CaptionLine.h"
#include "play/GameCtrl.h"
#include "play/KeyBindings.h"
#include "play/PlayButtons.h"
#include "play/SaveWarning.h"
#include "runtime/AudioOutput.h"
#include "runtime/Element.h"
#include "runtime/InputEvent.h"
#include "runtime/SpriteCatalog.h"
#include "shell/KeyFocus.h"

namespace bingo {

class Stage;

struct PlayScreenOptions {
    /// Shows the simulator panel: the play button then runs the payout simulation.
    bool simulator = false;
};

/// What the program needs from the built play screen. Pointers into the element tree,
/// which lives as long as the parent.
struct PlayScreen {
    Element* root = nullptr;
    GameCtrl* gameCtrl = nullptr;
    AudioCtrl* audioCtrl = nullptr;
    std::array<Element*, GameCtrl::kButtons> buttons{};
    /// The buttons back to the menu and to the help screen; their handlers are the app's to
    /// bind, since the menu controller lives above the play screen.
    Element* menuButton = nullptr;
    Element* helpButton = nullptr;
    /// The way to the credit screen on the message that a hand was refused for lack of
    /// credit; the app binds it, as it binds MENU and HELP.
    Element* moreCreditsButton = nullptr;
    /// Shows that the last save failed.
    SaveWarning* saveWarning = nullptr;
    /// Sound on or off, beside MENU and HELP; it takes a press at any time. The app binds it.
    Element* soundButton = nullptr;
    /// Shows and hides the pattern panel where it folds away; hidden where the panel has room.
    Element* prizesButton = nullptr;
    /// The sound button's lamp, lit while the sound is on.
    Element* soundLamp = nullptr;
    /// The keyboard's focus over the screen's buttons (on PLAY at the start): the arrows and
    /// Tab move it, Enter presses the framed button once the frame shows.
    KeyFocus* focus = nullptr;
    /// The caption line of the sounds, off until the app switches it on.
    CaptionLine* captions = nullptr;
    /// The keys of the seven buttons.
    KeyBindings keys;

    /// The button a key presses, or nullptr.
    Element* ButtonOfKey(Key key) const;
    /// Presses a button as the player would: nothing when it is not pressable or the screen
    /// is not on a stage. True when the press reached the button's handler.
    bool Press(PlayButton which) const;
};

/// Builds the whole play screen on the 1920 x 1080 canvas as a new last child of parent:
/// background, big display, ball rack with its template ball and the chute the balls come out
/// of, the four cards, six labelled counters, seven buttons (5 speed with its gauge, 6 automatic
/// play with its AUTO/MANUAL label), the pattern panel, the worded extra-ball markers and the
/// heart, the menu and help buttons (unbound), the sound button, the button that folds the
/// pattern panel away (hidden), the PAUSED mark, the NOT ENOUGH CREDITS message with its MORE
/// CREDITS button (unbound), the jackpot celebration, the advert countdown panel and the
/// simulator panel. Every button is drawn disabled while a press of it would be refused. Attaches
/// the sound player, with every clip loaded from audio, and the play controller, built on services,
/// with every layout reference assigned and the buttons bound to its commands. sprites, audio and
/// the services' objects must outlive the screen. The controller sets itself up in its first frame
/// on a stage.
PlayScreen BuildPlayScreen(Element& parent, SpriteCatalog& sprites, AudioOutput& audio,
                           const Services& services, const PlayScreenOptions& options = {});

/// Makes the stage's keyboard press the screen's buttons (kPlayButtons).
void BindPlayKeys(Stage& stage, const PlayScreen& screen);

}  // namespace bingo
