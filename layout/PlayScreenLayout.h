#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Services.h"
#include "play/AudioCtrl.h"
#include "play/GameCtrl.h"
#include "runtime/AudioOutput.h"
#include "runtime/Element.h"
#include "runtime/InputEvent.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

class Stage;

/// Indices of the play screen's buttons, children of the buttons holder.
inline constexpr int32_t kButtonBet = 0;
inline constexpr int32_t kButtonCards = 1;
inline constexpr int32_t kButtonCardNumber = 2;
inline constexpr int32_t kButtonExtra = 3;
inline constexpr int32_t kButtonPlay = 4;
inline constexpr int32_t kButtonSpeed = 5;
inline constexpr int32_t kButtonAuto = 6;

/// A key of the keyboard and the button it presses.
struct PlayKey {
    Key key = Key::Other;
    int32_t button = -1;
};

/// The keyboard of the play screen: Space or Enter play, X extra ball, B bet, C open cards,
/// N card numbers, S speed, A automatic play.
inline constexpr std::array<PlayKey, 8> kPlayKeys{{
    {Key::Space, kButtonPlay},
    {Key::Enter, kButtonPlay},
    {Key::X, kButtonExtra},
    {Key::B, kButtonBet},
    {Key::C, kButtonCards},
    {Key::N, kButtonCardNumber},
    {Key::S, kButtonSpeed},
    {Key::A, kButtonAuto},
}};

/// A command word of a press script and the button it presses.
struct PlayCommand {
    std::string_view name;
    int32_t button = -1;
};

inline constexpr std::array<PlayCommand, 7> kPlayCommands{{
    {"bet", kButtonBet},
    {"cards", kButtonCards},
    {"numbers", kButtonCardNumber},
    {"extra", kButtonExtra},
    {"play", kButtonPlay},
    {"speed", kButtonSpeed},
    {"auto", kButtonAuto},
}};

/// The button index of a command word ("play", "extra", ...), or -1.
int32_t PlayCommandButton(std::string_view name);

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

    /// The button a key presses, or nullptr.
    Element* ButtonOfKey(Key key) const;
    /// Presses button index as the player would: nothing when it is not pressable or the
    /// screen is not on a stage. True when the press reached the button's handler.
    bool Press(int32_t index) const;
};

/// Builds the whole play screen on the 1920 x 1080 canvas as a new last child of parent:
/// background, pattern panel, big display, ball rack with its template ball, the four cards,
/// six labelled counters, seven buttons (5 speed with its gauge, 6 automatic play with its
/// AUTO/MANUAL label), the menu and help buttons (unbound), the extra-ball markers, the heart, the
/// jackpot celebration, the advert countdown panel and the simulator panel. Attaches the sound
/// player, with every clip loaded from audio, and the play controller, built on services, with
/// every layout reference assigned and the buttons bound to its commands. sprites, audio and the
/// services' objects must outlive the screen. The controller sets itself up in its first frame on a
/// stage.
PlayScreen BuildPlayScreen(Element& parent, SpriteCatalog& sprites, AudioOutput& audio,
                           const Services& services, const PlayScreenOptions& options = {});

/// Makes the stage's keyboard press the screen's buttons (kPlayKeys).
void BindPlayKeys(Stage& stage, const PlayScreen& screen);

}  // namespace bingo
