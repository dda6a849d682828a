/*
 * Lays a list of images out row by row in a grid of square tiles. The whole background is painted
 * first, because each shrunken picture is blended over it.
 */
#include "assets/ContactSheet.h"

#include <algorithm>

namespace bingo::assets {

Image contactSheet(const std::vector<Image>& images, int columns, int tile) {
    const int count = static_cast<int>(images.size());
    // Rounds up, so 7 images in 3 columns take 3 rows, and an empty list still gets one. The
    // division needs columns above zero.
    const int rows = std::max(1, (count + columns - 1) / columns);
    Image sheet(columns * tile, rows * tile);
    for (int y = 0; y < sheet.height(); ++y) {
        for (int x = 0; x < sheet.width(); ++x) {
            // Checkerboard shows transparency; a darker line separates the tiles.
            const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
            const bool edge = x % tile == 0 || y % tile == 0;
            const float v = edge ? 0.1f : (dark ? 0.32f : 0.42f);
            sheet.set(x, y, Rgba{v, v, v + 0.04f, 1.0f});
        }
    }
    for (int i = 0; i < count; ++i) {
        const Image small = images[static_cast<std::size_t>(i)].scaledToFit(tile - 8, tile - 8);
        // Centres the picture: one of 92 x 46 in a tile of 100 sits 4 across and 27 down.
        const int x = (i % columns) * tile + (tile - small.width()) / 2;
        const int y = (i / columns) * tile + (tile - small.height()) / 2;
        sheet.drawImage(small, x, y);
    }
    return sheet;
}

}  // namespace bingo::assets
