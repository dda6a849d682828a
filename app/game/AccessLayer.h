#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo {

class GameScene;
class Stage;

/// What a screen reader needs of the screen shown, as JSON for a browser page that lays real
/// HTML over the canvas: the screen's name, the language's code, every button a press can reach
/// (its path as id, its words, whether the game would refuse it, its box in CSS px), the texts a
/// player reads there (the counters with their labels, the big display, each card's bet and
/// win), and the news after number since with the number of the newest.
std::string AccessJson(GameScene& scene, Stage& stage, uint32_t since);

/// Presses the button that id (a path of AccessJson's) names, as a click on it would; false
/// when it names none, the button is hidden, covered or refuses presses.
bool PressAccessible(Stage& stage, std::string_view id);

}  // namespace bingo
