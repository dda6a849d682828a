#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/InputEvent.h"

namespace bingo {

class GameCtrl;

/// The play screen's seven buttons, in the order of the buttons holder's children.
enum class PlayButton : int32_t { Bet, Cards, CardNumbers, Extra, Play, Speed, Auto };

inline constexpr int32_t kPlayButtonCount = 7;

constexpr int32_t IndexOf(PlayButton button) {
    return static_cast<int32_t>(button);
}

/// A button, the word that names it in press scripts, and the keys that press it.
struct PlayButtonInfo {
    PlayButton button;
    std::string_view name;
    std::array<Key, 2> keys;
};

/// Every play button with its default keys (the settings may give others, see KeyBindings):
/// Space or Enter play, X extra ball, B bet, C open cards, N card numbers, S speed, A automatic
/// play.
inline constexpr std::array<PlayButtonInfo, kPlayButtonCount> kPlayButtons{{
    {PlayButton::Bet, "bet", {Key::B, Key::Other}},
    {PlayButton::Cards, "cards", {Key::C, Key::Other}},
    {PlayButton::CardNumbers, "numbers", {Key::N, Key::Other}},
    {PlayButton::Extra, "extra", {Key::X, Key::Other}},
    {PlayButton::Play, "play", {Key::Space, Key::Enter}},
    {PlayButton::Speed, "speed", {Key::S, Key::Other}},
    {PlayButton::Auto, "auto", {Key::A, Key::Other}},
}};

/// The button a press-script word names, or -1.
constexpr int32_t PlayButtonNamed(std::string_view name) {
    for (const PlayButtonInfo& info : kPlayButtons) {
        if (info.name == name) {
            return IndexOf(info.button);
        }
    }
    return -1;
}

/// What a press of the button does: the controller's command for it, as the player
/// presses it.
void PressPlayButton(GameCtrl& ctrl, PlayButton button);

}  // namespace bingo
