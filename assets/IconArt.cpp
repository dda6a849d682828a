#include "assets/IconArt.h"

#include <algorithm>
#include <cmath>

#include "assets/Shapes.h"

namespace bingo::assets {
namespace {

// Small icons are drawn at least this large and box-filtered down, so that they keep the
// proportions of the large ones instead of losing their thin parts to the pixel grid.
constexpr int kMasterMin = 256;

const Rgba kWhite{1, 1, 1, 1};

void drawTile(Image& img, float s) {
    const float c = s / 2.0f;
    const float half = 0.44f * s;
    const float radius = 0.2f * s;
    const float rim = 0.03f * s;
    // Soft shadow below, then the gold rim and the blue face.
    fillSdf(
        img,
        [&](float x, float y) { return sdRoundRect(x, y, c, c + 0.015f * s, half, half, radius); },
        solid(withAlpha(rgb(0x000000), 0.45f)), 0.03f * s);
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, c, c, half, half, radius); },
        vertical(rgb(0xFFE07A), rgb(0xB07A00), c - half, c + half));
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, c, c, half - rim, half - rim, radius - rim);
        },
        vertical(rgb(0x3468E0), rgb(0x0C1F66), c - half, c + half));
    // Gloss over the upper half of the face.
    const float gh = 0.22f * s;
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, c, c - half + rim + gh, half - 2.0f * rim, gh,
                               radius - 2.0f * rim);
        },
        vertical(withAlpha(kWhite, 0.35f), withAlpha(kWhite, 0.0f), c - half, c));
}

// Three by three cells of a card, some marked, in the lower left of the tile.
void drawCard(Image& img, float s) {
    const float x0 = 0.15f * s;
    const float y0 = 0.47f * s;
    const float cell = 0.12f * s;
    const float gap = 0.02f * s;
    fillSdf(
        img,
        [&](float x, float y) {
            const float w = 3 * cell + 4 * gap;
            return sdRoundRect(x, y, x0 + w / 2, y0 + w / 2, w / 2, w / 2, 0.04f * s);
        },
        solid(rgb(0x081446)));
    const bool marked[9] = {true, false, false, false, true, false, true, false, true};
    for (int i = 0; i < 9; ++i) {
        const float cx = x0 + gap + (cell + gap) * static_cast<float>(i % 3) + cell / 2;
        const float cy = y0 + gap + (cell + gap) * static_cast<float>(i / 3) + cell / 2;
        const Rgba top = marked[i] ? rgb(0xFF5A4E) : rgb(0xFFFFFF);
        const Rgba bottom = marked[i] ? rgb(0xB01A14) : rgb(0xC8CED8);
        fillSdf(
            img,
            [&](float x, float y) {
                return sdRoundRect(x, y, cx, cy, cell / 2, cell / 2, 0.025f * s);
            },
            vertical(top, bottom, cy - cell / 2, cy + cell / 2));
    }
}

// A yellow ball lit from the upper left, a white disc with a red star on its face.
void drawBall(Image& img, float s) {
    const float cx = 0.62f * s;
    const float cy = 0.40f * s;
    const float r = 0.26f * s;
    fillSdf(
        img,
        [&](float x, float y) {
            return sdEllipse(x, y, cx + 0.03f * s, cy + 0.05f * s, r, r * 0.96f);
        },
        solid(withAlpha(rgb(0x000000), 0.4f)), 0.04f * s);
    const Rgba base = rgb(0xFFC21A);
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, cx, cy, r); },
        [&](float x, float y) {
            const float t = std::clamp(std::hypot((x - cx) / r + 0.4f, (y - cy) / r + 0.45f) / 1.6f,
                                       0.0f, 1.0f);
            return t < 0.4f ? mix(lighten(base, 0.7f), base, t / 0.4f)
                            : mix(base, darken(base, 0.35f), (t - 0.4f) / 0.6f);
        });
    const float disc = 0.5f * r;
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, cx, cy, disc); }, solid(kWhite));
    const std::vector<Vec2> star = starPolygon({cx, cy}, 0.82f * disc, 0.36f * disc, 5, 0.0f);
    const int x0 = static_cast<int>(cx - disc);
    const int y0 = static_cast<int>(cy - disc);
    const int x1 = static_cast<int>(cx + disc) + 1;
    const int y1 = static_cast<int>(cy + disc) + 1;
    fillSampled(
        img, x0, y0, x1, y1, [&](float x, float y) { return insidePolygon(star, x, y); },
        solid(rgb(0xD8241C)));
    // Specular highlight.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdEllipse(x, y, cx - 0.45f * r, cy - 0.5f * r, 0.28f * r, 0.16f * r);
        },
        solid(withAlpha(kWhite, 0.8f)), 0.06f * s);
}

}  // namespace

Image drawIcon(int size) {
    const int master = size >= kMasterMin ? size : size * ((kMasterMin + size - 1) / size);
    Image img(master, master);
    const float s = static_cast<float>(master);
    drawTile(img, s);
    drawCard(img, s);
    drawBall(img, s);
    return master == size ? img : img.scaledToFit(size, size);
}

Image drawMaskableIcon(int size) {
    Image img(size, size);
    const auto s = static_cast<float>(size);
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, s / 2, s / 2, s, s, 0.0f); },
        vertical(rgb(0x3468E0), rgb(0x0C1F66), 0.0f, s));
    // The tile's corners reach the safe circle of radius 0.4 s: 0.44 of the tile's side is
    // its half-width, so a tile of 0.62 s fits.
    const int tile = static_cast<int>(std::lround(0.62f * s));
    img.drawImage(drawIcon(tile), (size - tile) / 2, (size - tile) / 2);
    return img;
}

}  // namespace bingo::assets
