#pragma once

#include <array>
#include <string>

#include "model/SlotConf.h"
#include "runtime/Sprite.h"
#include "runtime/SpriteCatalog.h"

namespace bingo {

/// The play screen's sprite catalogue: every picture the views swap at run time, loaded
/// once by name so that views only pick entries by index.
class ResourcesCtrl {
public:
    std::array<Sprite, 3> cardCell{};
    std::array<Sprite, 9> ballColor{};
    std::array<Sprite, 9> ballBig{};
    std::array<Sprite, 2> cellGood{};
    std::array<Sprite, 8> bolin{};
    std::array<Sprite, SlotConf::PatternCount> linesP{};
    std::array<Sprite, SlotConf::PatternCount> linesG{};
    std::array<Sprite, 7> scretch{};
    std::array<Sprite, 2> extraPrice{};
    bool loaded = false;

    /// Fills every entry by its name from catalog; a missing name leaves its entry empty.
    /// Does nothing once loaded.
    void LoadAll(SpriteCatalog& catalog);

    /// The name entry k of an array is loaded under: prefix + number, the number k + first
    /// written with at least `digits` digits.
    static std::string EntryName(const std::string& prefix, int k, int first, int digits);
};

}  // namespace bingo
