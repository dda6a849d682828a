#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/pictures/PictureCanvas.h"

namespace bingo {

/// The ways of seeing colours the picture tests look with: common sight and the three
/// dichromacies.
enum class Vision : int32_t { Common, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Common, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};
const char* VisionName(Vision vision);

/// The relative luminance (as the contrast rules define it) of a pixel as a viewer with that
/// vision sees it: the colour through the full-severity simulation matrix of Machado, Oliveira
/// and Fernandes (2009) on linear RGB.
double SeenLuminance(const PictureCanvas::Rgb& colour, Vision vision);

/// The contrast ratio of two relative luminances: (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(double a, double b);

/// A rectangle of a frame's pixels, row by row.
struct Patch {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<PictureCanvas::Rgb> pixels;
};
/// The pixels of the last frame in the rectangle (clamped into the picture).
Patch Grab(const PictureCanvas& picture, int32_t left, int32_t top, int32_t width, int32_t height);

/// How two looks of the same place differ for a viewer: the contrast of their mean luminances,
/// and the share of pixels whose own luminances differ by 3:1 or more, which a shape, an
/// outline or a mark present in one look and not the other makes.
struct LookDifference {
    double meanContrast = 1.0;
    double shapeShare = 0.0;
};
LookDifference CompareLooks(const Patch& a, const Patch& b, Vision vision);

/// Two looks a viewer tells apart: by lightness (3:1 or more) or by a shape the test finds (a
/// twentieth of the pixels or more).
inline constexpr double kStateContrast = 3.0;
inline constexpr double kShapeShare = 0.05;
inline bool TellApart(const LookDifference& d) {
    return d.meanContrast >= kStateContrast || d.shapeShare >= kShapeShare;
}

/// Counts flashes in a run of frames as the rules for flashing define them: over a window of
/// the picture, a flash is a pair of opposite changes of the window's mean relative luminance
/// by 0.1 or more with the darker side below 0.8, or of its saturated red ((R - G - B) x 320,
/// where red is 0.8 of the whole or more) by 20 or more. The figure is the most flashes in any
/// one second of any window. Windows of a quarter of a ten-degree field (a third of the
/// picture each way, sliding by half their size) judge flashes as the rules do, by the area
/// that flashes; small ones find every blink. Places can be left out (where the balls roll:
/// motion, not flashing).
class FlashMeter {
public:
    FlashMeter(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight);
    /// The rules' windows for a picture of that size.
    static FlashMeter GeneralFlash(int32_t width, int32_t height);

    /// Leaves out the windows that meet the rectangle (pixels) from now on.
    void Exclude(float left, float top, float right, float bottom);
    /// Takes the last frame drawn as the picture at time seconds.
    void Add(const PictureCanvas& picture, double seconds);
    /// The most flashes within one second, over every window kept.
    double MostFlashesInASecond() const;
    /// Where that was: the window's rectangle, as "x,y wxh".
    std::string Where() const;

private:
    struct Track {
        double extreme = 0.0;
        int32_t direction = 0;  // +1 rising, -1 falling, 0 not moved yet
        bool started = false;
        std::vector<double> changes;  // times of the changes
    };
    struct Window {
        int32_t x0;
        int32_t y0;
        int32_t x1;
        int32_t y1;
        bool kept = true;
        Track light;
        Track red;
    };
    static void Step(Track& track, double value, double step, bool darkerRule, double seconds);
    static double MostInASecond(const std::vector<double>& changes);
    double MostOf(const Window& w) const;

    int32_t width_;
    int32_t height_;
    std::vector<Window> windows_;
};

}  // namespace bingo
