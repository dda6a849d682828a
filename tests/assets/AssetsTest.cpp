/*
 * Loads sprites and sounds from the asset folder and tests their pixels and samples against the
 * name tables and the pattern masks. loadSprite turns a PNG into a Picture of packed RGBA bytes,
 * and loadSound turns a WAV into a Clip of samples. Neither fails a test itself: an unreadable
 * file comes back as an empty Picture or an invalid Clip, so a test has to rule that out before it
 * indexes into the data. The tests share nothing but the folder path and can run in any order.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetNames.h"
#include "model/SlotConf.h"

namespace bingo::assets {
namespace {

const std::string kDir = BINGO_ASSET_DIR;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // empty when the file could not be read

    // There is no bounds check, so x and y must lie inside a picture that loaded. With width 10,
    // the pixel at x 3, y 2 has its alpha at byte (2 * 10 + 3) * 4 + 3 = 95.
    std::uint8_t alpha(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3];
    }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    // Starts at byte 3 and steps by 4 to visit alpha values only. Any alpha above zero counts, so
    // faint edge pixels are included.
    int opaqueCount() const {
        int n = 0;
        for (std::size_t i = 3; i < rgba.size(); i += 4) {
            n += rgba[i] > 0 ? 1 : 0;
        }
        return n;
    }
};

Picture loadSprite(std::string_view name) {
    Picture pic;
    const std::string path = kDir + "/sprites/" + std::string(name) + ".png";
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        return pic;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which the fixed channel
    // offsets in Picture depend on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return pic;
    }
    pic.width = rgba->w;
    pic.height = rgba->h;
    pic.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4; the
    // padding must not end up in the packed rows.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  pic.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pic;
}

struct Clip {
    bool valid = false;
    std::vector<std::int16_t> samples;
    double seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

// Reads a little-endian number of up to 4 bytes, starting from the highest byte. The two bytes
// 0x44 0xAC give 0xAC first, then 0xAC44, which is 44100. The caller makes sure that the bytes
// exist.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// Reads a WAV and accepts only the format the game's mixer is given: 16-bit mono PCM at 44.1 kHz.
Clip loadSound(std::string_view name) {
    Clip clip;
    std::ifstream file(kDir + "/sounds/" + std::string(name) + ".wav", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A missing file gives an empty vector, which the size test below turns away.
    const std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    // The size test must come first, as the later ones read up to byte 43. The header has to be
    // exactly 44 bytes with "data" at byte 36, so a WAV with another chunk before its samples is
    // refused. The RIFF length leaves out its own first 8 bytes, and the byte rate is twice the
    // sample rate because one mono sample takes 2 bytes.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || le(b, 4, 4) != b.size() - 8 ||
        le(b, 20, 2) != 1 || le(b, 22, 2) != 1 || le(b, 24, 4) != kSampleRate ||
        le(b, 28, 4) != kSampleRate * 2 || le(b, 32, 2) != 2 || le(b, 34, 2) != 16 ||
        std::string(b.begin() + 36, b.begin() + 40) != "data" || le(b, 40, 4) != b.size() - 44) {
        return clip;
    }
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
        // The cast to a signed 16-bit value restores negative samples: 0xFFFF becomes -1.
        clip.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
    }
    clip.valid = true;
    return clip;
}

TEST(Assets, EverySpriteIsAReadablePictureOfItsSize) {
    std::set<std::string_view> names;
    // A failed ASSERT inside the lambda leaves only this call, so the remaining sprites are still
    // checked. The set of names spans both tables, so a name found in each of them is reported
    // too.
    auto check = [&](const SpriteSpec& spec) {
        SCOPED_TRACE(std::string(spec.name));
        EXPECT_TRUE(names.insert(spec.name).second) << "name used twice";
        const Picture pic = loadSprite(spec.name);
        ASSERT_FALSE(pic.rgba.empty()) << IMG_GetError();
        EXPECT_EQ(pic.width, spec.width);
        EXPECT_EQ(pic.height, spec.height);
        EXPECT_GT(pic.opaqueCount(), 0) << "nothing drawn";
    };
    for (const auto& spec : kCatalogueSprites) {
        check(spec);
    }
    for (const auto& spec : kLayoutSprites) {
        check(spec);
    }
}

TEST(Assets, CatalogueNamesFollowTheNumberingOfEachFamily) {
    std::set<std::string_view> names;
    for (const auto& spec : kCatalogueSprites) {
        names.insert(spec.name);
    }
    for (auto name : {"g01", "g03", "ball01", "ball09", "big01", "big09", "good1", "good2",
                      "anim_01", "anim_08", "line_00", "line_18", "li_00", "li_18", "bola_esp01",
                      "bola_esp07", "bola_extra1", "bola_extra2"}) {
        EXPECT_TRUE(names.count(name)) << name;
    }
    // The set drops repeats, so equal sizes mean that no catalogue name occurs twice.
    EXPECT_EQ(names.size(), kCatalogueSprites.size());
}

// An overlay outlines its pattern's cells and leaves the middle of each cell clear, where the
// number, its mark and the win badge are.
TEST(Assets, PatternOverlaysOutlineTheCellsOfTheirMaskAndLeaveTheirMiddlesClear) {
    for (int j = 0; j < kPatternCount; ++j) {
        const std::uint32_t mask = SlotConf::prizeMask[static_cast<std::size_t>(j)][0];
        for (const char* prefix : {"line_", "li_"}) {
            const std::string name = prefix + std::string(j < 10 ? "0" : "") + std::to_string(j);
            SCOPED_TRACE(name);
            const Picture pic = loadSprite(name);
            // The size is settled before any pixel is turned into a cell number, since that number
            // indexes the 15 entries of perCell.
            ASSERT_EQ(pic.width, kOverlayWidth);
            ASSERT_EQ(pic.height, kOverlayHeight);
            int perCell[15] = {};
            int stray = 0;
            int onNumbers = 0;
            for (int y = 0; y < pic.height; ++y) {
                for (int x = 0; x < pic.width; ++x) {
                    if (pic.alpha(x, y) == 0) {
                        continue;
                    }
                    // Cells count along the rows, five to a row, and bit n of the mask stands for
                    // cell n. A pixel in the second row and third column belongs to cell 1 * 5 + 2
                    // = 7.
                    const int cell = (y / kCellPitchY) * 5 + x / kCellPitchX;
                    ((mask >> cell) & 1u) ? ++perCell[cell] : ++stray;
                    const int inX = x % kCellPitchX;
                    const int inY = y % kCellPitchY;
                    // The middle is what remains after a border of 10 pixels at the left and right
                    // and 9 at the top and bottom; the outline has to fit in that border.
                    const bool middle =
                        inX >= 10 && inX < kCellPitchX - 10 && inY >= 9 && inY < kCellPitchY - 9;
                    onNumbers += middle ? 1 : 0;
                }
            }
            EXPECT_EQ(stray, 0) << "pixels outside the pattern";
            EXPECT_EQ(onNumbers, 0) << "pixels over the middle of a cell";
            auto inPattern = [mask](int row, int col) {
                return row >= 0 && row < 3 && col >= 0 && col < 5 &&
                       ((mask >> (row * 5 + col)) & 1u) != 0;
            };
            for (int cell = 0; cell < 15; ++cell) {
                const int row = cell / 5;
                const int col = cell % 5;
                // A cell is on the rim when at least one of its four neighbours is outside the
                // pattern, and places beyond the grid count as outside. Only cells 6, 7 and 8 can
                // therefore be enclosed, and those may stay without any outline.
                const bool onRim =
                    inPattern(row, col) && (!inPattern(row - 1, col) || !inPattern(row + 1, col) ||
                                            !inPattern(row, col - 1) || !inPattern(row, col + 1));
                if (onRim) {
                    // The outline runs along every side of the pattern.
                    EXPECT_GT(perCell[cell], 20) << "cell " << cell;
                }
            }
        }
    }
}

TEST(Assets, BallGroupsHaveDistinctColoursInBothSizes) {
    for (const char* prefix : {"ball0", "big0"}) {
        std::set<std::vector<std::uint8_t>> colours;
        for (int g = 1; g <= 9; ++g) {
            const Picture pic = loadSprite(prefix + std::to_string(g));
            ASSERT_FALSE(pic.rgba.empty());
            // The centre pixel stands for the colour of the whole ball. It must be opaque, and
            // nine different colours must remain in the set after the loop.
            const std::uint8_t* c = pic.pixel(pic.width / 2, pic.height / 2);
            EXPECT_EQ(c[3], 255);
            colours.insert({c[0], c[1], c[2]});
        }
        EXPECT_EQ(colours.size(), 9u) << prefix;
    }
}

// The number printed in the middle of a ball turns with it: the glint sits out near the rim,
// where no digit comes.
TEST(Assets, TheGlintOfEveryBallIsClearOfItsDigits) {
    for (const char* prefix : {"ball0", "big0"}) {
        for (int g = 1; g <= 9; ++g) {
            const std::string name = prefix + std::to_string(g);
            SCOPED_TRACE(name);
            const Picture pic = loadSprite(name);
            ASSERT_FALSE(pic.rgba.empty());
            const float r = static_cast<float>(pic.width) / 2.0f;
            int brightest = -1;
            float where = 0.0f;
            for (int y = 0; y < pic.height; ++y) {
                for (int x = 0; x < pic.width; ++x) {
                    const std::uint8_t* c = pic.pixel(x, y);
                    const int light = c[0] + c[1] + c[2];
                    // Partly transparent edge pixels are passed over. Starting from -1 lets even a
                    // black pixel count, and of equally bright pixels the first one scanned is
                    // kept. If nothing is opaque, the distance stays 0 and the check below fails.
                    if (c[3] == 255 && light > brightest) {
                        brightest = light;
                        where = std::hypot(static_cast<float>(x) + 0.5f - r,
                                           static_cast<float>(y) + 0.5f - r);
                    }
                }
            }
            // Digits reach about 0.6 of the radius from the middle.
            EXPECT_GT(where, 0.65f * r);
        }
    }
}

TEST(Assets, ScratchCoversHideTheBigBallThenThinOut) {
    const Picture ball = loadSprite("big01");
    std::vector<Picture> covers;
    for (int k = 1; k <= 7; ++k) {
        covers.push_back(loadSprite("bola_esp0" + std::to_string(k)));
        // Every cover must match the ball's size, because the loop below reads the first cover at
        // the ball's coordinates.
        ASSERT_EQ(covers.back().width, ball.width);
        ASSERT_EQ(covers.back().height, ball.height);
    }
    int uncovered = 0;
    for (int y = 0; y < ball.height; ++y) {
        for (int x = 0; x < ball.width; ++x) {
            // Only solid ball pixels need hiding, and a cover alpha of 250 or more is taken as
            // hiding them.
            uncovered += (ball.alpha(x, y) == 255 && covers[0].alpha(x, y) < 250) ? 1 : 0;
        }
    }
    EXPECT_EQ(uncovered, 0);
    for (std::size_t k = 1; k < covers.size(); ++k) {
        EXPECT_LT(covers[k].opaqueCount(), covers[k - 1].opaqueCount()) << "cover " << k + 1;
    }
    EXPECT_LT(covers.back().opaqueCount(), covers.front().opaqueCount() / 4);
}

TEST(Assets, EachIdleAnimationHasTwoDifferentFrames) {
    for (int a = 0; a < 4; ++a) {
        // Frames are numbered in pairs from 1: animation 0 uses 01 and 02, animation 3 uses 07 and
        // 08.
        const Picture f0 = loadSprite("anim_0" + std::to_string(2 * a + 1));
        const Picture f1 = loadSprite("anim_0" + std::to_string(2 * a + 2));
        ASSERT_FALSE(f0.rgba.empty());
        EXPECT_NE(f0.rgba, f1.rgba) << "animation " << a;
    }
}

TEST(Assets, EverySoundIsAShortCleanClip) {
    std::vector<std::string_view> names(kEffectSounds.begin(), kEffectSounds.end());
    names.insert(names.end(), kSndPrizeMask.begin(), kSndPrizeMask.end());
    for (auto name : names) {
        SCOPED_TRACE(std::string(name));
        const Clip clip = loadSound(name);
        ASSERT_TRUE(clip.valid) << "missing or not 16-bit mono 44.1 kHz PCM";
        EXPECT_GT(clip.seconds(), 0.04);
        EXPECT_LT(clip.seconds(), 3.0);
        // Finds the sample furthest from zero on either side. Comparing as int matters for -32768,
        // whose magnitude does not fit in 16 bits.
        const auto peak = std::max_element(clip.samples.begin(), clip.samples.end(),
                                           [](int a, int b) { return std::abs(a) < std::abs(b); });
        EXPECT_GT(std::abs(*peak), 8000) << "too quiet";
        // Clips start and end at silence, so starting or cutting one never clicks.
        EXPECT_LT(std::abs(clip.samples.front()), 300);
        EXPECT_LT(std::abs(clip.samples.back()), 300);
    }
}

TEST(Assets, PatternClipsHaveDistinctLengthsBetweenAThirdAndAFullSecond) {
    std::set<std::size_t> lengths;
    // Starts above the longest length allowed so that the first clip passes; after that each clip
    // must be strictly shorter than the one before it, which makes the order of the table part of
    // the check.
    double previous = 10.0;
    for (auto name : kSndPrizeMask) {
        SCOPED_TRACE(std::string(name));
        const Clip clip = loadSound(name);
        ASSERT_TRUE(clip.valid);
        EXPECT_GE(clip.seconds(), 0.29);
        EXPECT_LE(clip.seconds(), 1.21);
        EXPECT_LT(clip.seconds(), previous) << "larger patterns should ring longer";
        previous = clip.seconds();
        lengths.insert(clip.samples.size());
    }
    EXPECT_EQ(lengths.size(), kSndPrizeMask.size());
}

}  // namespace
}  // namespace bingo::assets
