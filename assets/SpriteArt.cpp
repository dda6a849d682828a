/*
 * Paints the game's pictures by arithmetic instead of loading them. draw looks a name up in two
 * sprite tables to get its size, makes an image of that size and hands it to the painter for that
 * name. Painters stack layers from back to front, shadow first, then rim, face and gloss, so the
 * order of the fills decides what stays visible. Most shapes are signed distances in pixels,
 * negative inside, and finer outlines such as stars and hearts are tested point by point. The
 * painters keep no state between calls; the pattern masks given to the constructor are read by
 * patternOverlay, which draw also uses for the line sprites.
 */
#include "assets/SpriteArt.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "assets/Shapes.h"

namespace bingo::assets {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

const Rgba kWhite{1, 1, 1, 1};
const Rgba kBlack{0, 0, 0, 1};
const Rgba kGold = rgb(0xFFC83A);
const Rgba kGoldDark = rgb(0x9A6A00);

// Turns a pixel count into a float before it is halved, so that an odd size keeps its half pixel:
// fw(27) / 2 is 13.5, not 13.
float fw(int v) {
    return static_cast<float>(v);
}

// Parses the number at the end of `name` after `prefix`; -1 when it does not match.
int suffixNumber(std::string_view name, std::string_view prefix) {
    // A name that is the bare prefix has no number and counts as no match.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) {
        return -1;
    }
    const std::string_view digits = name.substr(prefix.size());
    int value = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole rest of the name must be digits. "ball_template" starts with "ball" but fails
    // here, so draw goes on to that name's own branch. A number too large for an int fails too. A
    // minus sign does parse, and the callers reject such values with their >= 0 or >= 1 test.
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return -1;
    }
    return value;
}

// A shiny sphere lit from the upper left, squashed to rx x ry.
void glossyBall(Image& img, float cx, float cy, float rx, float ry, Rgba base) {
    // The body runs from light through base to dark with growing distance from a point up and to
    // the left of the middle. Offsets are divided by rx and ry first, so a squashed ball keeps the
    // same shading.
    const Rgba light = lighten(base, 0.6f);
    const Rgba dark = darken(base, 0.6f);
    // The larger radius sizes the glint, which therefore stays a round dot on a squashed ball.
    const float r = std::max(rx, ry);
    auto body = [&](float x, float y) {
        const float dx = (x - cx) / rx;
        const float dy = (y - cy) / ry;
        // The lit point is at (-0.38, -0.42) in units of the radii. The ball's middle is 0.57 from
        // it, so t is 0.38 there, still on the light side of base; the rim directly opposite is
        // 1.57 away and clamps to 1, fully dark.
        const float t = std::clamp(std::hypot(dx + 0.38f, dy + 0.42f) / 1.5f, 0.0f, 1.0f);
        // Both halves of the gradient give exactly base at t = 0.45, so no seam shows where they
        // meet.
        Rgba c = t < 0.45f ? mix(light, base, t / 0.45f) : mix(base, dark, (t - 0.45f) / 0.55f);
        // Distance from the ball's own middle, 0 there and 1 on the rim, unlike t, which is
        // measured from the lit point.
        const float e = std::hypot(dx, dy);
        // Light bounced back from below keeps the lower rim from going flat black.
        const float bounce = smoothstep(0.7f, 0.98f, e) * std::max(0.0f, 0.45f * dx + 0.9f * dy);
        c = mix(c, lighten(base, 0.2f), 0.45f * bounce);
        // The body is opaque, which leaves the soft edge to the coverage of the fill.
        return withAlpha(c, 1.0f);
    };
    // Dark rim first, the body inset by a pixel and a half on top.
    fillSdf(
        img, [&](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); },
        solid(darken(base, 0.75f)));
    // The dark ellipse under it shows only as the ring left by this inset, so it has to be painted
    // first.
    fillSdf(
        img, [&](float x, float y) { return sdEllipse(x, y, cx, cy, rx - 1.5f, ry - 1.5f); }, body);
    // Soft specular lobe, tilted along the light direction, and a sharp glint, both out
    // near the rim: a number printed on the ball turns over its middle, and a glint on its
    // digits would read as an accent.
    const float hx = cx - 0.44f * rx;
    const float hy = cy - 0.55f * ry;
    const float ang = -0.6f;
    // Distance from the lobe's middle in axes turned by ang and scaled by the lobe's half sizes,
    // so 1 lies on its outline.
    auto lobe = [&](float x, float y) {
        const float lx = (x - hx) * std::cos(ang) - (y - hy) * std::sin(ang);
        const float ly = (x - hx) * std::sin(ang) + (y - hy) * std::cos(ang);
        return std::hypot(lx / (0.36f * rx), ly / (0.17f * ry));
    };
    // Subtracting 1 puts zero on the outline, and the factor brings the unitless value roughly
    // back to pixels, which the edge smoothing works in.
    fillSdf(
        img, [&](float x, float y) { return (lobe(x, y) - 1.0f) * 0.17f * r; },
        [&](float x, float y) {
            // The white is strongest in the lobe's middle, 0.7, and reaches 0 at its outline, so
            // the lobe has no visible edge.
            return withAlpha(kWhite,
                             0.7f * std::pow(1.0f - std::clamp(lobe(x, y), 0.0f, 1.0f), 1.4f));
        });
    // The soft edge grows with the ball but is kept at 1 pixel or more: a radius of 20 would give
    // 0.6 and is raised to 1, a radius of 92 gives 2.76.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdCircle(x, y, cx - 0.55f * rx, cy - 0.6f * ry, 0.065f * r);
        },
        solid(withAlpha(kWhite, 0.95f)), std::max(1.0f, 0.03f * r));
}

void ballSprite(Image& img, Rgba base) {
    // The middle is taken from the width for both axes, so the picture has to be square. The
    // radius stops a pixel short of the border to leave the smoothed rim room.
    const float c = fw(img.width()) / 2.0f;
    glossyBall(img, c, c, c - 1.0f, c - 1.0f, base);
}

// Rounded tile with a border, a vertical gradient and a glossy upper half.
void glossyTile(Image& img, float x0, float y0, float x1, float y1, float radius, Rgba border,
                Rgba top, Rgba bottom, float borderWidth, float gloss) {
    // The corners come in as outer edges in pixels, while the distance function wants a middle and
    // half sizes.
    const float cx = (x0 + x1) / 2.0f;
    const float cy = (y0 + y1) / 2.0f;
    const float hw = (x1 - x0) / 2.0f;
    const float hh = (y1 - y0) / 2.0f;
    // The border is a full tile, not a ring: the face covers its middle, so a translucent face
    // lets the border colour through.
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, cx, cy, hw, hh, radius); },
        solid(border));
    // Taking the border off the radius keeps inner and outer corners concentric. The floor of 1
    // also stops the gloss radius, one less again, from going below zero.
    const float ir = std::max(1.0f, radius - borderWidth);
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, cx, cy, hw - borderWidth, hh - borderWidth, ir);
        },
        vertical(top, bottom, y0 + borderWidth, y1 - borderWidth));
    if (gloss > 0.0f) {
        // The gloss takes half of the inner height and starts a pixel below the border. For a tile
        // from 1 to 37 with a border of 2, gh is 8 and gy is 12, so it covers y 4 to 20, just past
        // the middle at 19. A gloss of 0 skips this layer.
        const float gh = (hh - borderWidth) * 0.5f;
        const float gy = y0 + borderWidth + 1.0f + gh;
        fillSdf(
            img,
            [&](float x, float y) {
                return sdRoundRect(x, y, cx, gy - 0.0f, hw - borderWidth - 2.0f, gh, ir - 1.0f);
            },
            vertical(withAlpha(kWhite, gloss), withAlpha(kWhite, gloss * 0.1f), gy - gh, gy + gh));
    }
}

// The soft shadow under a rounded tile that fills the picture, dropped 3 pixels: inset from
// the sides, one pixel more from top and bottom.
void tileShadow(Image& img, float inset, float radius, float alpha, float blur) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    // The shadow's lower edge falls at h - inset + 2, so an inset of 3 puts it at h - 1. Callers
    // paint it before their tile and end that tile 5 to 8 pixels above the picture's bottom, which
    // leaves the shadow showing below it.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2 + 3, w / 2 - inset, h / 2 - inset - 1, radius);
        },
        solid(withAlpha(kBlack, alpha)), blur);
}

void cellSprite(Image& img, Rgba border, Rgba top, Rgba bottom, float gloss) {
    // The 1 pixel margin and the corner radius of 11 are the ones goodFrame uses, so the highlight
    // follows the cell's outline when both pictures have the same size. Change them together.
    glossyTile(img, 1, 1, fw(img.width()) - 1, fw(img.height()) - 1, 11, border, top, bottom, 2.5f,
               gloss);
}

// Highlight frame for a cell that lacks only one ball.
void goodFrame(Image& img, Rgba ring, float width, float fillAlpha) {
    // Three layers: a glow that fades inwards, the ring itself and a lighter line along the ring.
    const float cx = fw(img.width()) / 2.0f;
    const float cy = fw(img.height()) / 2.0f;
    auto sd = [&](float x, float y) { return sdRoundRect(x, y, cx, cy, cx - 1.0f, cy - 1.0f, 11); };
    fillSdf(img, sd, [&](float x, float y) {
        const float depth = -sd(x, y);
        // At the rim the tint is fillAlpha + 0.5, and from 9 pixels inwards just fillAlpha. With a
        // fillAlpha of 0 the middle of the cell, where its number stands, stays untouched.
        const float glow = fillAlpha + 0.5f * (1.0f - smoothstep(0.0f, 9.0f, depth));
        return withAlpha(lighten(ring, 0.3f), glow);
    });
    // The larger of the two distances is negative only inside the shape and less than width from
    // its edge. With a width of 5, a depth of 2 gives max(-2, -3), inside the ring; a depth of 6
    // gives max(-6, 1), outside it.
    fillSdf(
        img, [&](float x, float y) { return std::max(sd(x, y), -sd(x, y) - width); }, solid(ring));
    fillSdf(
        img,
        [&](float x, float y) {
            // The same construction for a thinner band: with a width of 5 it covers depths 1.75 to
            // 3, within the ring.
            return std::max(sd(x, y) + width * 0.35f, -sd(x, y) - width * 0.6f);
        },
        solid(withAlpha(lighten(ring, 0.7f), 0.8f)));
}

// A silver scratch-off coat over the big ball; higher steps wear more of it away.
void scratchCover(Image& img, int step) {
    // The coat is decided pixel by pixel: a streaky noise value is compared with the share worn
    // away at this step, and what survives is shaded as brushed metal.
    const float c = fw(img.width()) / 2.0f;
    // A touch wider than the big ball so its anti-aliased rim never peeks out.
    const float r = c - 0.5f;
    // The noise level below which the coat is gone: 0 at step 0, 0.465 at step 3 and 0.93 at step
    // 6, where only flakes with the highest noise remain.
    const float worn = static_cast<float>(step) / 6.0f * 0.93f;
    const float ca = std::cos(0.55f);
    const float sa = std::sin(0.55f);
    auto streak = [&](float x, float y) {
        // u and v are the pixel's place in axes turned by 0.55 radians. Dividing u by a much
        // larger number than v stretches the noise along u, which makes scratches out of blobs.
        const float u = (x * ca - y * sa);
        const float v = (x * sa + y * ca);
        // The three weights add up to 1, so the sum keeps the range of a single noise value.
        return 0.62f * valueNoise(u / 46.0f, v / 7.0f, 11) +
               0.28f * valueNoise(u / 18.0f, v / 3.0f, 23) +
               0.10f * valueNoise(x / 4.0f, y / 4.0f, 37);
    };
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float px = fw(x) + 0.5f;
            const float py = fw(y) + 0.5f;
            // Share of the pixel under the disc, read from the distance of its centre to the rim:
            // a half on the rim itself, full from half a pixel inside.
            const float edge = std::clamp(0.5f - sdCircle(px, py, c, c, r), 0.0f, 1.0f);
            if (edge <= 0.0f) {
                continue;
            }
            const float n = streak(px, py);
            // Map the noise onto an even 0..1 spread so each step wears a similar share.
            const float level = smoothstep(0.25f, 0.75f, n);
            // Step 0 needs its own case: worn is 0 then, and pixels whose level is also 0 would
            // get a keep of 0 and leave holes in a coat that should be whole. For later steps keep
            // rises over 0.03 of level, which softens the torn edge.
            const float keep = step == 0 ? 1.0f : std::clamp((level - worn) / 0.03f, 0.0f, 1.0f);
            if (keep <= 0.0f) {
                continue;
            }
            const float dx = (px - c) / r;
            const float dy = (py - c) / r;
            // Diagonal bands of light, from 0 to 1 across the disc.
            const float sheen = 0.5f + 0.5f * std::sin((dx * 0.8f - dy) * 5.0f);
            float grey = 0.62f + 0.22f * sheen - 0.12f * std::hypot(dx, dy) +
                         0.08f * (hashNoise(x, y, 5) - 0.5f);
            // Worn edges look raised: a darker lip where the coat ends.
            const float lip = step == 0 ? 0.0f : 1.0f - smoothstep(0.0f, 0.06f, level - worn);
            grey -= 0.25f * lip;
            const float rim = smoothstep(0.9f, 1.0f, std::hypot(dx, dy));
            grey -= 0.18f * rim;
            img.blend(x, y, Rgba{grey * 0.97f, grey * 0.98f, grey * 1.04f, 1.0f}, edge * keep);
        }
    }
    // A faint embossed star shows through on the untouched parts of the coat.
    const auto star = starPolygon(Vec2{c, c}, r * 0.42f, r * 0.18f, 5, 0);
    // The star goes to a picture of its own first and is then laid over the coat with the coat's
    // alpha. Painted straight onto img, it would also fill the worn holes.
    Image emboss(img.width(), img.height());
    fillSampled(
        emboss, 0, 0, img.width(), img.height(),
        [&](float x, float y) { return insidePolygon(star, x, y); },
        solid(withAlpha(kWhite, 0.22f)));
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgba p = img.at(x, y);
            // This pass has to follow the finished coat, as its alpha tells where any coat is
            // left. Half worn pixels get a proportionally weaker star.
            if (p.a > 0.0f) {
                const Rgba e = emboss.at(x, y);
                img.blend(x, y, e, p.a);
            }
        }
    }
}

// Four-pointed sparkle.
void sparkle(Image& img, float cx, float cy, float size, Rgba c) {
    // Eight corners, 45 degrees apart: even ones are the tips, pointing right, down, left and up,
    // and odd ones lie at 0.22 of the size and form the notches between them.
    std::vector<Vec2> poly;
    for (int i = 0; i < 8; ++i) {
        const float rr = (i % 2 == 0) ? size : size * 0.22f;
        const float a = static_cast<float>(i) * kPi / 4.0f;
        poly.push_back(Vec2{cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    // A faint round halo, painted before the star so that the star stays crisp on top of it.
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, cx, cy, size * 0.6f); },
        [&](float x, float y) {
            return withAlpha(
                c,
                0.5f * (1.0f - std::clamp(std::hypot(x - cx, y - cy) / (size * 0.6f), 0.0f, 1.0f)));
        });
    // The sampled box is the star's bounds plus a small margin. At cx 24 with size 13 the star
    // covers x 11 to 37 and the box 10 to 39; a tighter box would cut off the tips.
    const int x0 = static_cast<int>(cx - size) - 1;
    const int y0 = static_cast<int>(cy - size) - 1;
    fillSampled(
        img, x0, y0, x0 + static_cast<int>(2 * size) + 3, y0 + static_cast<int>(2 * size) + 3,
        [&](float x, float y) { return insidePolygon(poly, x, y); }, solid(c));
}

void badge(Image& img, Rgba top, Rgba bottom, bool stars) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    // Soft shadow, gold rim, then the coloured face.
    tileShadow(img, 4, h / 2 - 5, 0.45f, 4.0f);
    // The face below is inset 6 pixels on each side from this gold tile and its radius is 6
    // smaller, so the visible rim has an even width round the ends too.
    glossyTile(img, 3, 2, w - 3, h - 6, h / 2 - 4, kGoldDark, kGold, rgb(0xE89A10), 3, 0.0f);
    glossyTile(img, 9, 8, w - 9, h - 12, h / 2 - 10, darken(bottom, 0.5f), top, bottom, 2, 0.45f);
    if (stars) {
        sparkle(img, 24, 22, 13, kWhite);
        sparkle(img, w - 26, h - 30, 10, kWhite);
        sparkle(img, w - 44, 20, 6, withAlpha(kWhite, 0.9f));
    }
}

void sunburst(Image& img, float cx, float cy, float r0, float r1, int rays, float turn, Rgba a,
              Rgba b) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float dx = fw(x) + 0.5f - cx;
            const float dy = fw(y) + 0.5f - cy;
            const float d = std::hypot(dx, dy);
            if (d > r1) {
                continue;
            }
            // The sine makes rays / 2 full waves round the circle, each a band of a and a band of
            // b, so 16 rays means 8 of either colour. The count has to be even, or the pattern
            // would jump where atan2 wraps from pi to -pi.
            const float ang = std::atan2(dy, dx) + turn;
            const float s = std::sin(ang * static_cast<float>(rays) / 2.0f);
            const float t = smoothstep(-0.08f, 0.08f, s);
            // Full strength up to r0, fading to nothing at r1, which is why pixels beyond r1 are
            // skipped above.
            const float fade = 1.0f - smoothstep(r0, r1, d);
            img.blend(x, y, mix(b, a, t), fade);
        }
    }
}

void rackOfBalls(Image& img, bool glint) {
    // One colour group for each of the 1 + 2 + 3 balls, taken row by row through k; another row
    // would need more entries.
    const int groups[6] = {0, 3, 6, 7, 1, 5};
    const float r = 38;
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row; ++i) {
            // Half the row number is taken off to centre each row on 128. The last row falls at
            // 50.1, 128 and 205.9, a spacing of 77.9 against a diameter of 76, so neighbours don't
            // overlap.
            const float x = 128 + (fw(i) - fw(row) / 2.0f) * 2.05f * r;
            const float y = 58 + fw(row) * 1.78f * r;
            glossyBall(img, x, y, r, r, SpriteArt::ballColour(groups[k++]));
        }
    }
    if (glint) {
        sparkle(img, 104, 36, 20, kWhite);
        sparkle(img, 190, 150, 16, kWhite);
        sparkle(img, 40, 200, 14, kWhite);
    }
}

void bouncingBall(Image& img, bool squashed) {
    const float rx = squashed ? 104 : 92;
    const float ry = squashed ? 78 : 92;
    // The round ball ends at 124 + 92 = 216, clear of the shadow at 242. The squashed one ends at
    // 168 + 78 = 246, resting on the shadow, which is then wider and darker.
    const float cy = squashed ? 168 : 124;
    fillSdf(
        img, [&](float x, float y) { return sdEllipse(x, y, 128, 242, squashed ? 100 : 70, 10); },
        solid(withAlpha(kBlack, squashed ? 0.55f : 0.35f)), 6.0f);
    glossyBall(img, 128, cy, rx, ry, SpriteArt::ballColour(7));
    // The star is sized by ry, so it shrinks with the squashed ball and stays inside it.
    const auto star = starPolygon(Vec2{128, cy + 6}, ry * 0.45f, ry * 0.19f, 5, 0);
    fillSampled(
        img, 0, 0, 256, 256, [&](float x, float y) { return insidePolygon(star, x, y); },
        solid(withAlpha(kGold, 0.95f)));
}

void starburstBall(Image& img, bool bright) {
    // With 16 rays a ray is pi / 8 wide, so the turn of pi / 16 moves the rays by half their width
    // between the two pictures, and they seem to flicker round when shown in turn.
    sunburst(img, 128, 128, 40, 127, 16, bright ? kPi / 16.0f : 0.0f,
             withAlpha(bright ? rgb(0xFFE680) : kGold, bright ? 0.95f : 0.8f),
             withAlpha(rgb(0xFF7A00), bright ? 0.35f : 0.15f));
    glossyBall(img, 128, 128, bright ? 66 : 60, bright ? 66 : 60,
               SpriteArt::ballColour(bright ? 1 : 0));
}

void miniCard(Image& img, bool lit) {
    glossyTile(img, 8, 48, 248, 208, 18, rgb(0x0A1030), rgb(0x2A3A8A), rgb(0x141C50), 4, 0.15f);
    // Bit i is cell i, counted from the top left along each row, so the groups read bottom row
    // first and each group right to left. The last group, 01001, marks columns 0 and 3 of the top
    // row.
    const unsigned marked = 0b10010'01100'01001;
    for (int i = 0; i < 15; ++i) {
        // Cells are 38 pixels wide at a pitch of 42 by 44, and the last ones end at x 232 and y
        // 192, inside the card's frame.
        const float x = 26 + fw(i % 5) * 42;
        const float y = 66 + fw(i / 5) * 44;
        // When lit, the middle row takes the gold colours, and this test comes first so that it
        // wins over the marked colours there.
        const bool line = lit && i / 5 == 1;
        Rgba top = rgb(0xFFFFFF), bottom = rgb(0xDDE2EA), border = rgb(0x7A808A);
        if (line) {
            top = rgb(0xFFF07A), bottom = rgb(0xFFB000), border = rgb(0x8A5A00);
        } else if ((marked >> i) & 1u) {
            top = rgb(0x5C86FF), bottom = rgb(0x1535B0), border = rgb(0x0A1A4A);
        }
        Image cell(38, 38);
        glossyTile(cell, 1, 1, 37, 37, 8, border, top, bottom, 2, 0.4f);
        img.drawImage(cell, static_cast<int>(x), static_cast<int>(y));
    }
    if (lit) {
        sparkle(img, 30, 40, 18, kWhite);
        sparkle(img, 226, 210, 16, kWhite);
    }
}

// The heart: the implicit curve (u^2 + v^2 - 1)^3 - u^2 v^3 <= 0.
bool insideHeart(float x, float y, float cx, float cy, float s) {
    // Coordinates are scaled by s, and v is negated because y grows downwards in the picture while
    // the curve has its lobes at positive v.
    const float u = (x - cx) / s;
    const float v = -(y - cy) / s;
    // At u = 0 the curve crosses v = 1, the notch, and v = -1, the tip, so with s = 42 these lie
    // 42 pixels above and below the given centre.
    const float q = u * u + v * v - 1.0f;
    return q * q * q - u * u * v * v * v <= 0.0f;
}

void heartSprite(Image& img) {
    const float cx = fw(img.width()) / 2.0f;
    const float cy = fw(img.height()) / 2.0f - 4.0f;
    const float s = 42.0f;
    fillSampled(
        img, 0, 0, img.width(), img.height(),
        [&](float x, float y) { return insideHeart(x, y, cx, cy, s); }, solid(rgb(0x5A0010)));
    // A smaller heart over the dark one leaves a rim. As it sits a pixel lower, the rim is 5
    // pixels at the notch and 3 at the tip.
    fillSampled(
        img, 0, 0, img.width(), img.height(),
        [&](float x, float y) { return insideHeart(x, y, cx, cy + 1.0f, s - 4.0f); },
        radial(rgb(0xFF6A7A), rgb(0xB0001C), cx - 14, cy - 18, 70));
    fillSdf(
        img, [&](float x, float y) { return sdEllipse(x, y, cx - 20, cy - 18, 14, 9); },
        [&](float x, float y) {
            // k is 0 in the middle of the highlight and 1 on its ellipse, where the white has
            // faded out; the clamp keeps the alpha from going negative in the soft edge outside.
            const float k = std::hypot((x - cx + 20) / 14.0f, (y - cy + 18) / 9.0f);
            return withAlpha(kWhite, 0.8f * (1.0f - std::clamp(k, 0.0f, 1.0f)));
        },
        3.0f);
}

void button(Image& img, Rgba base) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    tileShadow(img, 3, 26, 0.5f, 3.0f);
    // The tile ends 6 pixels above the bottom, which leaves room for the shadow painted before it.
    glossyTile(img, 2, 1, w - 2, h - 6, 26, darken(base, 0.65f), lighten(base, 0.35f),
               darken(base, 0.25f), 3.5f, 0.42f);
}

// The plate of a paid hand's banner: a gold rim round a deep red, glossy field, with a row of
// little lamps along the rim as on a machine's marquee.
void winBanner(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    tileShadow(img, 6, 36, 0.55f, 6.0f);
    // The red field is inset 12 pixels from this gold plate on each side, and the band left
    // between them carries the lamps.
    glossyTile(img, 4, 3, w - 4, h - 8, 38, kGoldDark, rgb(0xFFE27A), rgb(0xD08A00), 5, 0.0f);
    glossyTile(img, 16, 15, w - 16, h - 20, 28, rgb(0x3A0010), rgb(0xC41838), rgb(0x5A0014), 2.5f,
               0.35f);
    // Lamps along the top and bottom of the rim.
    const int lamps = 22;
    for (int i = 0; i < lamps; ++i) {
        // Dividing by lamps - 1 puts the first lamp at 44 and the last at w - 44. The gold plate's
        // corners end at 42 from the sides, so the lamps keep to its straight part.
        const float x = 44 + (w - 88) * fw(i) / fw(lamps - 1);
        for (const float y : {9.5f, h - 13.5f}) {
            fillSdf(
                img, [&](float px, float py) { return sdCircle(px, py, x, y, 3.6f); },
                radial(rgb(0xFFFFF0), rgb(0xFFB020), x - 1, y - 1, 4.5f));
        }
    }
}

// The glow behind a big win's banner: warm light fading out from the middle, white to be
// dimmed by the banner's own pulse.
void winGlow(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    // A constant distance of -1 counts each pixel as inside, so the glow's form comes from the
    // alpha of the colour alone.
    fillSdf(
        img, [&](float, float) { return -1.0f; },
        [&](float x, float y) {
            const float dx = (x - w / 2) / (w / 2);
            const float dy = (y - h / 2) / (h / 2);
            // d reaches 1 on the ellipse that touches the picture's sides. Past it, in the
            // corners, the limit keeps 1 - d from going negative, for which pow with 0.7 would
            // yield NaN. Halfway out, a is 0.62 and the alpha 0.55.
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = std::pow(1.0f - d, 0.7f);
            return withAlpha(mix(rgb(0xFF8A00), rgb(0xFFF0A0), a), 0.9f * a);
        });
}

void jackpotCelebration(Image& img) {
    // Positions here are fixed pixels round this centre and do not follow the picture's size, so a
    // new size in the sprite table needs new numbers here as well.
    const float cx = 480, cy = 270;
    sunburst(img, cx, cy, 120, 270, 24, 0, withAlpha(rgb(0xFFD84A), 0.9f),
             withAlpha(rgb(0xFF5A00), 0.35f));
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, cx, cy, 200); },
        [&](float x, float y) {
            const float d = std::hypot(x - cx, y - cy) / 200.0f;
            return withAlpha(rgb(0xFFF3B0), 0.85f * (1.0f - d));
        },
        40.0f);
    // Banner plate for the caption the screen writes on top.
    glossyTile(img, 190, 205, 770, 335, 40, kGoldDark, rgb(0xFFE27A), rgb(0xE08A00), 6, 0.0f);
    glossyTile(img, 204, 219, 756, 321, 30, rgb(0x5A0010), rgb(0xE0203A), rgb(0x80001A), 3, 0.4f);
    // Coins and confetti, placed by a fixed hash so every build draws the same picture.
    for (int i = 0; i < 14; ++i) {
        // Fourteen even steps round the circle. The distance from the centre varies with the hash,
        // and the factors 1.55 and 0.8 flatten the ring to the wide picture.
        const float a = fw(i) * 2.0f * kPi / 14.0f + 0.2f;
        const float rr = 215 + 30 * hashNoise(i, 1, 3);
        const float x = cx + rr * 1.55f * std::cos(a);
        const float y = cy + rr * 0.8f * std::sin(a);
        const float s = 18 + 10 * hashNoise(i, 2, 3);
        // Height of the coin as a share of its width, 0.45 to 0.95 for a hash in 0..1, as if each
        // were tipped differently.
        const float tilt = 0.45f + 0.5f * hashNoise(i, 3, 3);
        fillSdf(
            img, [&](float px, float py) { return sdEllipse(px, py, x, y, s, s * tilt); },
            solid(kGoldDark));
        // The bright face is 3 pixels smaller and 2 higher than the dark disc, so more dark shows
        // below it and reads as the coin's thickness. Even the flattest small coin, 18 * 0.45 - 3
        // = 5.1, keeps a positive half height.
        fillSdf(
            img,
            [&](float px, float py) { return sdEllipse(px, py, x, y - 2, s - 3, s * tilt - 3); },
            radial(rgb(0xFFF0A0), rgb(0xE8A010), x - s * 0.4f, y - s * 0.3f, s * 1.4f));
    }
    const Rgba confetti[5] = {rgb(0xFF3A5A), rgb(0x3AC8FF), rgb(0x7AFF5A), rgb(0xFFFFFF),
                              rgb(0xC05AFF)};
    for (int i = 0; i < 60; ++i) {
        // The second argument picks a separate value for the same piece, so that x, y and angle
        // don't move together.
        const float x = 20 + 920 * hashNoise(i, 7, 9);
        const float y = 10 + 520 * hashNoise(i, 8, 9);
        // Pieces that would land in an ellipse of 266 by 190 pixels round the centre are dropped,
        // since they are painted after the plate and would cover the caption's place. So fewer
        // than 60 may appear.
        if (std::hypot((x - cx) / 1.4f, y - cy) < 190) {
            continue;
        }
        const float ang = 6.28f * hashNoise(i, 9, 9);
        const Vec2 p{x, y};
        const Vec2 q{x + 14 * std::cos(ang), y + 14 * std::sin(ang)};
        fillSdf(
            img, [&](float px, float py) { return sdSegment(px, py, p, q, 3.5f); },
            solid(confetti[i % 5]));
    }
    for (int i = 0; i < 8; ++i) {
        sparkle(img, 60 + 840 * hashNoise(i, 4, 4), 30 + 480 * hashNoise(i, 5, 4),
                12 + 10 * hashNoise(i, 6, 4), kWhite);
    }
}

void background(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float px = fw(x) + 0.5f;
            const float py = fw(y) + 0.5f;
            // The gradient comes first, then the glow and the lattice are mixed into it, so both
            // tint the gradient instead of replacing it.
            Rgba c = mix(rgb(0x231565), rgb(0x060720), py / h);
            const float glow =
                1.0f -
                std::clamp(std::hypot((px - w / 2) / 1.3f, py - h * 0.3f) / 900.0f, 0.0f, 1.0f);
            // Squaring makes the glow fall off quickly from its centre, 0.3 of the way down. It
            // ends 900 pixels above or below that and 1170 to either side.
            c = mix(c, rgb(0x6A34B0), 0.55f * glow * glow);
            // Faint diamond lattice.
            const float u = std::fabs(std::fmod(px + py, 80.0f) - 40.0f);
            // fmod keeps the sign of its argument, so px - py below zero would miss its lines.
            // Adding 4000, a multiple of 80, makes it positive without moving the pattern: -40
            // becomes 3960, whose remainder is 40, and that lies on a line. It holds as long as py
            // exceeds px by less than 4000.
            const float v = std::fabs(std::fmod(px - py + 4000.0f, 80.0f) - 40.0f);
            const float line = 1.0f - smoothstep(0.0f, 1.5f, std::min(u, v));
            c = mix(c, rgb(0x9A7AFF), 0.05f * line);
            img.set(x, y, withAlpha(c, 1.0f));
        }
    }
}

void framedPanel(Image& img, Rgba top, Rgba bottom, float radius, float alpha) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    // The second plate starts 5 pixels further in and covers all but this gold rim.
    glossyTile(img, 1, 1, w - 1, h - 1, radius, kGoldDark, kGold, rgb(0xC07A00), 3, 0.0f);
    glossyTile(img, 6, 6, w - 6, h - 6, radius - 4, withAlpha(rgb(0x02030A), alpha),
               withAlpha(top, alpha), withAlpha(bottom, alpha), 2, 0.0f);
}

void displayFrame(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    glossyTile(img, 0, 0, w, h, 30, rgb(0x2A1A00), rgb(0xFFE27A), rgb(0xA86A00), 3, 0.0f);
    // The glass lies 12 pixels in from the picture's edge. The shadow below repeats this same
    // rectangle, so both must change together or the shadow would spill onto the bezel.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 12, 20);
        },
        radial(rgb(0x24367A), rgb(0x050A22), w / 2, h * 0.4f, w * 0.6f));
    // Inner shadow under the bezel.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 12, 20);
        },
        [&](float x, float y) {
            // Depth inside the glass: the black is 0.6 at its edge and gone 18 pixels in.
            const float d = -sdRoundRect(x, y, w / 2, h / 2, w / 2 - 12, h / 2 - 12, 20);
            return withAlpha(kBlack, 0.6f * (1.0f - smoothstep(0.0f, 18.0f, d)));
        });
}

void counterWell(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    glossyTile(img, 0, 0, w, h, 16, rgb(0x202430), rgb(0xB8C0D0), rgb(0x50586A), 2, 0.0f);
    glossyTile(img, 6, 6, w - 6, h - 6, 11, rgb(0x000000), rgb(0x0A0C1E), rgb(0x03040C), 1.5f,
               0.0f);
    // A faint reflection between y 11 and 29, the same range its gradient fades over.
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, w / 2, 20, w / 2 - 12, 9, 8); },
        vertical(withAlpha(kWhite, 0.12f), withAlpha(kWhite, 0.0f), 11, 29));
}

void cardBackground(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    tileShadow(img, 3, 26, 0.45f, 4.0f);
    glossyTile(img, 2, 1, w - 2, h - 5, 26, rgb(0x3A3A3A), rgb(0xFFFFFF), rgb(0xB8B8B8), 4, 0.35f);
    // Darker wells: behind the number grid (whose middle sits 13 px below the card's middle,
    // as the cells do) and a strip along the top for the bet and win texts.
    const float gridY = h / 2 + 13;
    // Low-alpha black darkens the tile's gradient and gloss instead of hiding them, so the tile
    // has to be painted first.
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, w / 2, gridY, 280, 106, 16); },
        solid(withAlpha(kBlack, 0.18f)));
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, w / 2, 31, 280, 20, 14); },
        solid(withAlpha(kBlack, 0.22f)));
}

void miniCell(Image& img) {
    // Laid out for a 14 by 14 picture: the middle is 7 and the half size 6.5, which leaves half a
    // pixel for the smoothed edge.
    fillSdf(
        img, [&](float x, float y) { return sdRoundRect(x, y, 7, 7, 6.5f, 6.5f, 3); },
        vertical(kWhite, rgb(0xD8D8D8), 0, 14));
}

void roundButton(Image& img) {
    const float c = fw(img.width()) / 2.0f;
    // The shadow is centred 4 pixels below the button, so it peeks out under the lower edge. The
    // blue disc is 4 pixels smaller than the gold one and leaves that as its ring.
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, c, c + 3, c - 4); },
        solid(withAlpha(kBlack, 0.5f)), 3);
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, c, c - 1, c - 3); }, solid(kGoldDark));
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, c, c - 1, c - 7); },
        radial(rgb(0x6AA8FF), rgb(0x0A2A8A), c - 12, c - 16, c * 1.3f));
    // The reflection spans y c - 40 to c - 8, matching its gradient. These are fixed pixels, so
    // another button size needs them adjusted.
    fillSdf(
        img, [&](float x, float y) { return sdEllipse(x, y, c, c - 24, c - 22, 16); },
        vertical(withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0.05f), c - 40, c - 8));
}

// A pill marker with its icon at the left; the layout writes its word on the rest.
void marker(Image& img, Rgba top, Rgba bottom, bool star) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1);
        },
        [&](float x, float y) {
            // Brightest on the outer rim and fading 8 pixels inwards. The tile painted next starts
            // 6 pixels inside that rim, so only the outer part of the glow remains as a halo.
            const float d = -sdRoundRect(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1);
            return withAlpha(lighten(top, 0.3f), 0.6f * (1.0f - smoothstep(0.0f, 8.0f, d)));
        });
    glossyTile(img, 7, 7, w - 7, h - 7, h / 2 - 7, darken(bottom, 0.5f), top, bottom, 2.5f, 0.3f);
    if (star) {
        // The icon's middle is h / 2 from the left, the centre of the pill's round end, which
        // gives it equal room on three sides.
        const auto poly = starPolygon(Vec2{h / 2, h / 2 + 1}, 20, 8.5f, 5, 0);
        fillSampled(
            img, 0, 0, img.width(), img.height(),
            [&](float x, float y) { return insidePolygon(poly, x, y); }, solid(kGold));
    } else {
        glossyBall(img, h / 2, h / 2, 20, 20, rgb(0xE8F0FF));
    }
}

void rail(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1);
        },
        [&](float, float y) {
            const float t = (y - 1) / (h - 2);
            // Brightest at t = 0.3, above the middle, and darkest at 0.8. Squaring s below narrows
            // the bright streak, as on a polished rod.
            const float s = 0.5f + 0.5f * std::cos((t - 0.3f) * 2.0f * kPi);
            return mix(rgb(0x3A4050), rgb(0xE8ECF4), s * s);
        });
}

void speedBar(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    glossyTile(img, 0, 0, w, h, h / 2, rgb(0x101018), rgb(0x202434), rgb(0x303648), 2, 0.0f);
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 5, h / 2 - 5, h / 2 - 5);
        },
        [&](float x, float y) {
            // Green at the left, yellow in the middle, red at the right. Both halves give the same
            // yellow at t = 0.5; at 0.25 the colour is halfway from green to yellow.
            const float t = x / w;
            Rgba c = t < 0.5f ? mix(rgb(0x2AD040), rgb(0xFFD800), t * 2)
                              : mix(rgb(0xFFD800), rgb(0xFF3020), t * 2 - 1);
            // Lightened by 0.4 at the groove's top and plain at its bottom, for a rounded look.
            return mix(lighten(c, 0.4f), c, std::clamp((y - 5) / (h - 10), 0.0f, 1.0f));
        });
}

void speedKnob(Image& img) {
    const float c = fw(img.width()) / 2.0f;
    glossyBall(img, c, c, c - 1, c - 1, rgb(0xD8DCE6));
}

// Chrome across a pipe: t runs from -1 at one wall to 1 at the other, lit from the upper left.
Rgba chrome(float t) {
    // The square root is the height profile of a round pipe, highest in the middle. The max keeps
    // it defined when t falls slightly outside -1..1.
    const float body = 0.22f + 0.45f * std::sqrt(std::max(0.0f, 1.0f - t * t));
    // A narrow highlight centred on t = -0.38. There body and shine add up to about 1.19, so the
    // clamp gives the full light colour.
    const float shine = 0.55f * std::exp(-std::pow((t + 0.38f) / 0.2f, 2.0f));
    // The outermost 14 percent towards either wall darkens, which outlines the pipe.
    const float rim = smoothstep(0.86f, 1.0f, std::fabs(t));
    const Rgba c = mix(rgb(0x2A3040), rgb(0xF2F5FA), std::clamp(body + shine, 0.0f, 1.0f));
    return mix(c, rgb(0x141820), rim);
}

// A straight length of the chute the balls come down, to be stretched along its length.
void chuteTube(Image& img) {
    const float w = fw(img.width());
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            // The shade depends on x alone, so stretching the picture in height leaves it
            // unchanged. The pipe fills the full width, with its walls at the picture's sides.
            img.set(x, y, chrome((fw(x) + 0.5f) / w * 2.0f - 1.0f));
        }
    }
}

// The chute's bend: it comes down at the right and turns left into the top run, where its
// mouth lets each ball out. kChute* give the geometry in the picture's pixels.
void chuteBend(Image& img) {
    const float halfWidth = fw(kChuteHalfWidth);
    const Vec2 centre{fw(kChuteBendX), fw(kChuteBendY)};
    const float bend = fw(kChuteBendRadius);
    const float mouth = fw(kChuteMouthX);
    const float runY = centre.y + bend;   // the horizontal part's centre line
    const float downX = centre.x + bend;  // the vertical part's centre line
    // Where across the pipe a point lies (-1 to 1), or nothing outside it.
    auto across = [&](float x, float y) -> std::optional<float> {
        // Left of the bend's centre lies the top run, right of and above it the vertical pipe, and
        // the remaining quarter is an arc. The formulas agree where they meet: right below the
        // centre the arc's distance minus bend equals y - runY, so the shading continues without a
        // step. In each part -1 is the wall on the inner side of the bend, which matches the left
        // wall of chuteTube.
        if (x <= centre.x) {
            if (x < mouth) {
                return std::nullopt;
            }
            const float t = (y - runY) / halfWidth;
            return std::fabs(t) <= 1.0f ? std::optional<float>(t) : std::nullopt;
        }
        if (y < centre.y) {
            const float t = (x - downX) / halfWidth;
            return std::fabs(t) <= 1.0f ? std::optional<float>(t) : std::nullopt;
        }
        const float t = (std::hypot(x - centre.x, y - centre.y) - bend) / halfWidth;
        return std::fabs(t) <= 1.0f ? std::optional<float>(t) : std::nullopt;
    };
    // Each pixel is tested at 4 by 4 points, which smooths the pipe's edge in the straight parts
    // and the arc alike.
    const int n = 4;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            int hits = 0;
            float sum = 0.0f;
            for (int sy = 0; sy < n; ++sy) {
                for (int sx = 0; sx < n; ++sx) {
                    const float fx = fw(x) + (fw(sx) + 0.5f) / n;
                    const float fy = fw(y) + (fw(sy) + 0.5f) / n;
                    if (const std::optional<float> t = across(fx, fy)) {
                        ++hits;
                        sum += *t;
                    }
                }
            }
            // Only points inside the pipe enter the average, so an edge pixel takes the wall's
            // shade. How many there were becomes the coverage: 4 of 16 gives an alpha of 0.25. The
            // test also avoids dividing by zero.
            if (hits > 0) {
                img.blend(x, y, chrome(sum / fw(hits)), fw(hits) / fw(n * n));
            }
        }
    }
    // A flared lip round the mouth.
    fillSdf(
        img,
        [&](float x, float y) {
            return sdRoundRect(x, y, mouth + 5.0f, runY, 5.0f, halfWidth + 4.0f, 4.0f);
        },
        vertical(rgb(0xF2F5FA), rgb(0x3A4050), runY - halfWidth, runY + halfWidth));
}

// The badge that carries what an open cell would win: a dark pill with a gold rim.
void winBadge(Image& img) {
    const float w = fw(img.width());
    const float h = fw(img.height());
    // A radius of half the tile's height makes the ends round. The dark pill is inset by 2.5
    // pixels more, and its radius shrinks by as much, so the gold rim stays even.
    glossyTile(img, 0.5f, 0.5f, w - 0.5f, h - 0.5f, h / 2 - 0.5f, rgb(0x6A4400), kGold,
               rgb(0xB07800), 2.0f, 0.0f);
    glossyTile(img, 3, 3, w - 3, h - 3, h / 2 - 3, rgb(0x000000), rgb(0x2A1A08), rgb(0x080400),
               1.0f, 0.12f);
}

// The top-left quarter of the keyboard's rounded focus frame, white to be tinted: a ring
// round the picture's bottom-right corner, as thick as the frame's sides at its usual size.
void focusCorner(Image& img) {
    const float r = fw(img.width());
    // The thickness is a share of the width, so the ring keeps its proportions at another size.
    const float thickness = r * 0.19f;
    fillSdf(
        img,
        [&](float x, float y) {
            const float d = std::hypot(x - r, y - r);
            // Inside only where d lies between r - thickness and r. With r = 20 the ring is 3.8
            // wide: at d = 18 both terms are negative, at d = 10 the second is 6.2 and the point
            // stays clear.
            return std::max(d - r, r - thickness - d);
        },
        solid(kWhite));
}

// A gold coin of the jackpot shower, face on, with an embossed star.
void coin(Image& img) {
    const float c = fw(img.width()) / 2.0f;
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, c, c, c - 1.0f); }, solid(kGoldDark));
    fillSdf(
        img, [&](float x, float y) { return sdCircle(x, y, c, c, c - 4.0f); },
        radial(rgb(0xFFF2A0), rgb(0xE09A10), c * 0.7f, c * 0.6f, c * 1.3f));
    // The absolute value turns the distance to a circle into the distance to its line, and 1.2
    // taken off gives a ring 2.4 pixels thick at 0.72 of the half width.
    fillSdf(
        img, [&](float x, float y) { return std::fabs(sdCircle(x, y, c, c, c * 0.72f)) - 1.2f; },
        solid(withAlpha(kGoldDark, 0.7f)));
    const auto star = starPolygon(Vec2{c, c + 1}, c * 0.48f, c * 0.2f, 5, 0);
    fillSampled(
        img, 0, 0, img.width(), img.height(),
        [&](float x, float y) { return insidePolygon(star, x, y); },
        solid(withAlpha(rgb(0xB07000), 0.85f)));
}

// Distinct, saturated colours per pattern, spaced round the hue circle.
Rgba patternColour(int pattern) {
    // Steps of 137.5 degrees keep patterns with nearby numbers far apart in hue: 0 gives 350, 1
    // gives 127.5 and 2 gives 265.
    const float hue = std::fmod(fw(pattern) * 137.5f + 350.0f, 360.0f);
    return fromHsv(hue, 0.85f, 1.0f);
}

}  // namespace

// Each mask describes one pattern on the card of 3 rows by 5 columns, with bit row * 5 + col set
// for a cell that belongs to it.
SpriteArt::SpriteArt(const std::array<std::uint32_t, kPatternCount>& patternMasks)
    : masks_(patternMasks) {}

Rgba SpriteArt::ballColour(int group) {
    static constexpr unsigned kColours[9] = {0xFFD21A, 0xFF8A1A, 0x6AD43A, 0x1E48D8, 0xFF6AB4,
                                             0x7A28B8, 0x2ED0F0, 0xD0141E, 0xCDD2DC};
    // Groups outside 0..8 take the nearest end of the table instead of reading past it.
    return rgb(kColours[std::clamp(group, 0, 8)]);
}

Image SpriteArt::patternOverlay(int pattern, bool paid) const {
    Image img(kOverlayWidth, kOverlayHeight);
    // pattern indexes the masks directly and must be one of theirs. Only the 15 bits that stand
    // for cells are kept.
    const std::uint32_t mask = masks_[static_cast<std::size_t>(pattern)] & 0x7FFFu;
    // Cells off the card count as not in the pattern, so the code below can ask for c + 1 or r + 1
    // at the last column or row. Row 1, column 2 is bit 7.
    auto has = [&](int row, int col) {
        return row >= 0 && row < 3 && col >= 0 && col < 5 && ((mask >> (row * 5 + col)) & 1u);
    };
    const float px = fw(kCellPitchX);
    const float py = fw(kCellPitchY);
    const float radius = 12.0f;
    // The pattern's area: its cell tiles, joined across the gaps to neighbouring pattern
    // cells, so that the outline runs round the whole pattern.
    auto shape = [&](float x, float y) {
        // The cell the point lies in. Only it and its direct neighbours are examined, as tiles
        // further off can't hold the nearest edge of an area around this point.
        const int col = std::clamp(static_cast<int>(x / px), 0, 4);
        const int row = std::clamp(static_cast<int>(y / py), 0, 2);
        // Stays this large when no pattern cell is near, which puts the point far outside.
        float d = 1e9f;
        for (int r = std::max(0, row - 1); r <= std::min(2, row + 1); ++r) {
            for (int c = std::max(0, col - 1); c <= std::min(4, col + 1); ++c) {
                if (!has(r, c)) {
                    continue;
                }
                const float cx = (fw(c) + 0.5f) * px;
                const float cy = (fw(r) + 0.5f) * py;
                // The minimum joins the tiles into one area. Each tile fills a whole pitch, so
                // neighbours touch exactly at the middle of the gap.
                d = std::min(d, sdRoundRect(x, y, cx, cy, px / 2, py / 2, radius));
                // Touching tiles alone have distance 0 along their shared edge and would get an
                // outline there. A square-cornered bridge from one centre to the other makes that
                // seam deep inside and fills the notches of the rounded corners.
                if (has(r, c + 1)) {
                    d = std::min(d, sdRoundRect(x, y, cx + px / 2, cy, px / 2, py / 2, 0));
                }
                if (has(r + 1, c)) {
                    d = std::min(d, sdRoundRect(x, y, cx, cy + py / 2, px / 2, py / 2, 0));
                }
                // In a block of four, the point where the cells meet lies on the edge of each tile
                // and each bridge, so its distance would still be 0. A fourth rectangle centred on
                // that point closes the gap.
                if (has(r, c + 1) && has(r + 1, c) && has(r + 1, c + 1)) {
                    d = std::min(d, sdRoundRect(x, y, cx + px / 2, cy + py / 2, px / 2, py / 2, 0));
                }
            }
        }
        return d;
    };
    // Only an outline along the rim of the area, over the gaps and the cells' own frames:
    // the numbers, the marks and the win badges inside stay as they are. A paid pattern is a
    // solid tube with a dark rim; one that lacks a cell a dark line with dashes of its colour
    // inside. The dark parts tell the outline from the card by lightness whatever the
    // player makes of the colours.
    const Rgba colour = patternColour(pattern);
    const Rgba dark = rgb(0x0A0E2E);
    const float line = paid ? 8.0f : 7.0f;
    const float rim = 3.0f;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const float fx = fw(x) + 0.5f;
            const float fy = fw(y) + 0.5f;
            const float d = shape(fx, fy);
            // Coverage at the outer rim: a half where d is 0, nothing from half a pixel outside.
            const float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (inside <= 0.0f) {
                continue;
            }
            const float depth = -d;
            // Limits painting to the outermost line pixels of the area with a smoothed inner edge:
            // for a line of 8 it is a half at depth 8 and 0 from 8.5, so the cells' contents stay
            // clear.
            const float band = std::clamp(line + 0.5f - depth, 0.0f, 1.0f) * inside;
            if (band <= 0.0f) {
                continue;
            }
            if (!paid) {
                // The dashes repeat every 18 pixels of x + y, which gives the same rhythm along
                // horizontal and vertical sides. The colour is full for 10 pixels, gone by 11.5
                // and off for the rest.
                const float dash = std::fmod(fx + fy, 18.0f);
                const float lit = 1.0f - smoothstep(10.0f, 11.5f, dash);
                const float inner = std::clamp(depth - rim + 0.5f, 0.0f, 1.0f);
                // Dark goes under the full width first; the colour then covers it only within a
                // dash and from about 3 pixels inwards, leaving a dark outer rim.
                img.blend(x, y, dark, band);
                img.blend(x, y, colour, band * lit * inner);
                continue;
            }
            // Here the colour comes first and the dark is laid over its outer 3 pixels.
            img.blend(x, y, darken(colour, 0.2f), band);
            img.blend(x, y, dark, band * std::clamp(rim + 0.5f - depth, 0.0f, 1.0f));
            // A light core along the middle of the coloured part gives it a tube-like shine.
            const float middle = rim + (line - rim) * 0.5f;
            // For a line of 8 the middle is at depth 5.5, and the core is full from 4.7 to 6.3 and
            // gone a pixel beyond either end.
            const float core =
                1.0f - std::clamp(std::fabs(depth - middle) - line * 0.1f, 0.0f, 1.0f);
            img.blend(x, y, withAlpha(lighten(colour, 0.6f), 0.9f), core * band);
        }
    }
    return img;
}

std::optional<Image> SpriteArt::draw(std::string_view name) const {
    const SpriteSpec* spec = nullptr;
    for (const auto& s : kCatalogueSprites) {
        // The search runs on to the end of both tables, so if a name is listed twice the last
        // entry gives the size, and a layout entry wins over a catalogue one.
        spec = s.name == name ? &s : spec;
    }
    for (const auto& s : kLayoutSprites) {
        spec = s.name == name ? &s : spec;
    }
    // A name in neither table has no size and yields no picture.
    if (spec == nullptr) {
        return std::nullopt;
    }
    Image img(spec->width, spec->height);
    // Reused by the numbered names below: each condition stores its own parse result here before
    // testing it, and the branch that matches reads it.
    int n = -1;
    if (name == "g01") {
        cellSprite(img, rgb(0x8A909C), rgb(0xFFFFFF), rgb(0xDCE1EA), 0.55f);
    } else if (name == "g02") {
        // Deep enough under its gloss for a white number to stand out at 4.5:1 or more.
        cellSprite(img, rgb(0x06103A), rgb(0x2A4CC8), rgb(0x0C1E84), 0.14f);
    } else if (name == "g03") {
        cellSprite(img, rgb(0x3A0000), rgb(0xC01818), rgb(0x780000), 0.14f);
    } else if ((n = suffixNumber(name, "ball")) >= 1) {
        // Names count from 1 and colour groups from 0, so "ball1" takes group 0. Numbers above 9
        // share the last colour through the clamp in ballColour.
        ballSprite(img, ballColour(n - 1));
    } else if ((n = suffixNumber(name, "big")) >= 1) {
        ballSprite(img, ballColour(n - 1));
    } else if (name == "good1") {
        // Dark enough to stand out from the white cell by lightness, whatever the hue looks
        // like to the player; the two frames differ by the ring's width.
        goodFrame(img, rgb(0xB04A00), 5.0f, 0.0f);
    } else if (name == "good2") {
        goodFrame(img, rgb(0xB04A00), 7.0f, 0.06f);
    } else if ((n = suffixNumber(name, "anim_")) >= 1) {
        // Pictures come in pairs, the two phases of one animation: 1 and 2 give animation 0, 3 and
        // 4 give 1, 5 and 6 give 2. Higher numbers all draw the card, the even ones lit.
        const int animation = (n - 1) / 2;
        const bool second = (n - 1) % 2 == 1;
        if (animation == 0) {
            rackOfBalls(img, second);
        } else if (animation == 1) {
            bouncingBall(img, second);
        } else if (animation == 2) {
            starburstBall(img, second);
        } else {
            miniCard(img, second);
        }
    } else if ((n = suffixNumber(name, "line_")) >= 0) {
        // The overlay brings its own picture, which replaces img, so the result has the overlay's
        // size and not the one from the table. Pattern numbers count from 0, unlike the balls.
        img = patternOverlay(n, true);
    } else if ((n = suffixNumber(name, "li_")) >= 0) {
        img = patternOverlay(n, false);
    } else if ((n = suffixNumber(name, "bola_esp")) >= 1) {
        // "bola_esp1" is step 0, the untouched coat, and each further number wears off more.
        scratchCover(img, n - 1);
    } else if (name == "bola_extra1") {
        badge(img, rgb(0x5AE85A), rgb(0x0E8A2A), true);
    } else if (name == "bola_extra2") {
        badge(img, rgb(0x5A9AFF), rgb(0x1030A0), false);
    } else if (name == "background") {
        background(img);
    } else if (name == "card_bg") {
        cardBackground(img);
    } else if (name == "panel_bg") {
        framedPanel(img, rgb(0x1A2460), rgb(0x0A0E2E), 24, 0.92f);
    } else if (name == "dialog_bg") {
        framedPanel(img, rgb(0x2A1A70), rgb(0x0A0A2A), 34, 0.96f);
    } else if (name == "mini_cell") {
        miniCell(img);
    } else if (name == "counter_bg") {
        counterWell(img);
    } else if (name == "display_bg") {
        displayFrame(img);
    } else if (name == "button_blue") {
        button(img, rgb(0x2A64E0));
    } else if (name == "button_green") {
        button(img, rgb(0x1EAA3A));
    } else if (name == "button_orange") {
        button(img, rgb(0xF08A10));
    } else if (name == "button_red") {
        button(img, rgb(0xD8202A));
    } else if (name == "button_grey") {
        button(img, rgb(0x7A808C));
    } else if (name == "button_violet") {
        button(img, rgb(0x8A44D8));
    } else if (name == "button_round") {
        roundButton(img);
    } else if (name == "heart") {
        heartSprite(img);
    } else if (name == "free_extra") {
        marker(img, rgb(0x38C04A), rgb(0x0A6A1E), true);
    } else if (name == "extra_blue") {
        marker(img, rgb(0x2C8CEA), rgb(0x08307A), false);
    } else if (name == "jackpot_win") {
        jackpotCelebration(img);
    } else if (name == "win_banner") {
        winBanner(img);
    } else if (name == "win_glow") {
        winGlow(img);
    } else if (name == "ball_template") {
        ballSprite(img, rgb(0xF4F4F4));
    } else if (name == "track_rail") {
        rail(img);
    } else if (name == "speed_bar") {
        speedBar(img);
    } else if (name == "speed_knob") {
        speedKnob(img);
    } else if (name == "plain") {
        // Distance -1 everywhere fills the picture to its edges with white.
        fillSdf(
            img, [](float, float) { return -1.0f; }, solid(kWhite));
    } else if (name == "focus_corner") {
        focusCorner(img);
    } else if (name == "win_badge") {
        winBadge(img);
    } else if (name == "coin") {
        coin(img);
    } else if (name == "chute_tube") {
        chuteTube(img);
    } else if (name == "chute_bend") {
        chuteBend(img);
    } else {
        // A name that is in a table but has no painter ends here, and the caller gets the same
        // empty result as for an unknown name.
        return std::nullopt;
    }
    return img;
}

}  // namespace bingo::assets
