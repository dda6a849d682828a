/*
 * Fills the sprite arrays once from a catalog: LoadAll gives each array's prefix, first number and
 * digit width to LoadArray, which composes every name through EntryName.
 */
#include "play/ResourcesCtrl.h"

namespace bingo {

namespace {

template <size_t N>
void LoadArray(SpriteCatalog& catalog, std::array<Sprite, N>& entries, const std::string& prefix,
               int first, int digits) {
    for (size_t k = 0; k < N; ++k) {
        entries[k] =
            catalog.Load(ResourcesCtrl::EntryName(prefix, static_cast<int>(k), first, digits));
    }
}

}  // namespace

std::string ResourcesCtrl::EntryName(const std::string& prefix, int k, int first, int digits) {
    std::string number = std::to_string(k + first);
    // Zeros go in on the left until the width is reached, and a longer number is never cut: k 8
    // with first 1 and two digits gives "09", while 100 would stay "100".
    while (static_cast<int>(number.size()) < digits) {
        number.insert(number.begin(), '0');
    }
    return prefix + number;
}

void ResourcesCtrl::LoadAll(SpriteCatalog& catalog) {
    if (loaded) {
        return;
    }
    LoadArray(catalog, ballBig, "big", 1, 2);
    LoadArray(catalog, ballColor, "ball", 1, 2);
    LoadArray(catalog, cardCell, "g", 1, 2);
    LoadArray(catalog, cellGood, "good", 1, 1);
    LoadArray(catalog, bolin, "anim_", 1, 2);
    LoadArray(catalog, linesP, "line_", 0, 2);
    LoadArray(catalog, linesG, "li_", 0, 2);
    LoadArray(catalog, scretch, "bola_esp", 1, 2);
    LoadArray(catalog, extraPrice, "bola_extra", 1, 1);
    loaded = true;
}

}  // namespace bingo
