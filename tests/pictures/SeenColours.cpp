/*
 * Turns pixels into the relative luminance a given kind of sight would perceive, and builds two
 * measurements on it: how far two captured patches differ, and how often areas of a picture flash
 * over time. Patches are copied out of the picture first and then compared pixel by pixel. The
 * flash meter lays out overlapping windows once, and each added frame feeds two separate histories
 * per kept window, one for luminance and one for saturated red. Frames must be added in order of
 * time, because the results are worked out on request by sliding along the recorded times.
 */
#include "tests/pictures/SeenColours.h"

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
// As in the other two matrices, each row sums to 1 within rounding, so greys pass through
// unchanged.
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB transfer curve through a table built on the first call, which spares a pow per
// channel per pixel. The clamp keeps the index inside the table.
double Linear(int32_t channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int32_t i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[static_cast<std::size_t>(i)] =
                v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(std::clamp(channel, 0, 255))];
}

std::array<double, 3> Seen(const PictureCanvas::Rgb& c, Vision vision) {
    const std::array<double, 3> rgb{Linear(c.r), Linear(c.g), Linear(c.b)};
    // Stays null unless a case sets it, so a new Vision value needs its own case before the loop
    // reads through it.
    const Matrix* m = nullptr;
    switch (vision) {
        case Vision::Common:
            return rgb;
        case Vision::Protanopia:
            m = &kProtanopia;
            break;
        case Vision::Deuteranopia:
            m = &kDeuteranopia;
            break;
        case Vision::Tritanopia:
            m = &kTritanopia;
            break;
    }
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double v = (*m)[i][0] * rgb[0] + (*m)[i][1] * rgb[1] + (*m)[i][2] * rgb[2];
        // Negative coefficients can push a channel out of range: pure red under deuteranopia gives
        // -0.01182 in the third channel, which becomes 0.
        out[i] = std::clamp(v, 0.0, 1.0);
    }
    return out;
}

// Needs linear channels, not 0 to 255 values. The weights sum to 1, so white gives 1 and black 0.
double LuminanceOf(const std::array<double, 3>& rgb) {
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

}  // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Common:
            return "common sight";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "";
}

double SeenLuminance(const PictureCanvas::Rgb& colour, Vision vision) {
    return LuminanceOf(Seen(colour, vision));
}

// The order of the arguments does not matter. Luminances from 0 to 1 give ratios from 1 to 21
// (1.05 / 0.05), and the added 0.05 keeps black from dividing by zero.
double ContrastRatio(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Patch Grab(const PictureCanvas& picture, int32_t left, int32_t top, int32_t width, int32_t height) {
    Patch patch;
    patch.left = std::clamp(left, 0, picture.Width());
    patch.top = std::clamp(top, 0, picture.Height());
    // Both edges are clamped on their own, so a rectangle partly outside shrinks instead of
    // shifting: left -10 with width 30 becomes left 0 with width 20. One wholly outside gives an
    // empty patch.
    const int32_t right = std::clamp(left + width, 0, picture.Width());
    const int32_t bottom = std::clamp(top + height, 0, picture.Height());
    patch.width = std::max(0, right - patch.left);
    patch.height = std::max(0, bottom - patch.top);
    patch.pixels.reserve(static_cast<std::size_t>(patch.width) *
                         static_cast<std::size_t>(patch.height));
    for (int32_t y = patch.top; y < bottom; ++y) {
        for (int32_t x = patch.left; x < right; ++x) {
            patch.pixels.push_back(picture.Pixel(x, y));
        }
    }
    return patch;
}

LookDifference CompareLooks(const Patch& a, const Patch& b, Vision vision) {
    LookDifference d;
    // Pixels are paired by index, so both patches should cover the same rectangle; the longer
    // one's surplus is ignored. With nothing to compare, the defaults (1:1 and no share) count as
    // not told apart.
    const std::size_t n = std::min(a.pixels.size(), b.pixels.size());
    if (n == 0) {
        return d;
    }
    double sumA = 0.0;
    double sumB = 0.0;
    std::size_t apart = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double la = SeenLuminance(a.pixels[i], vision);
        const double lb = SeenLuminance(b.pixels[i], vision);
        sumA += la;
        sumB += lb;
        apart += ContrastRatio(la, lb) >= kStateContrast ? 1 : 0;
    }
    // Contrast of the means, not the mean of the contrasts. If 6 of 100 black pixels turn white,
    // the means give only 0.11 / 0.05 = 2.2, but the share of 0.06 still reveals the shape.
    d.meanContrast = ContrastRatio(sumA / static_cast<double>(n), sumB / static_cast<double>(n));
    d.shapeShare = static_cast<double>(apart) / static_cast<double>(n);
    return d;
}

FlashMeter::FlashMeter(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight)
    : width_(width), height_(height) {
    // Half a window per step makes neighbours overlap; at least 1 keeps the loops advancing for
    // tiny windows.
    const int32_t stepX = std::max(1, windowWidth / 2);
    const int32_t stepY = std::max(1, windowHeight / 2);
    for (int32_t y = 0; y < height; y += stepY) {
        for (int32_t x = 0; x < width; x += stepX) {
            Window w;
            w.x0 = x;
            w.y0 = y;
            w.x1 = std::min(width, x + windowWidth);
            w.y1 = std::min(height, y + windowHeight);
            windows_.push_back(w);
            // Stops at the first window touching the right edge, as later ones would be mere
            // slivers of it. That last window may itself be narrower than the rest.
            if (w.x1 == width) {
                break;
            }
        }
        if (std::min(height, y + windowHeight) == height) {
            break;
        }
    }
}

// For 1920 by 1080 this gives windows of 640 by 360 in steps of 320 and 180, so 5 by 5 of them.
FlashMeter FlashMeter::GeneralFlash(int32_t width, int32_t height) {
    return FlashMeter(width, height, width / 3, height / 3);
}

void FlashMeter::Exclude(float left, float top, float right, float bottom) {
    for (Window& w : windows_) {
        // Strict comparisons: a window that merely touches the rectangle's edge is kept.
        if (static_cast<float>(w.x0) < right && static_cast<float>(w.x1) > left &&
            static_cast<float>(w.y0) < bottom && static_cast<float>(w.y1) > top) {
            w.kept = false;
        }
    }
}

// Records a change when the value turns back from its last extreme by at least step. With step
// 0.1, the values 0.2, 0.35, 0.5, 0.45, 0.38 record a rise at 0.35 and a fall at 0.38: 0.5 only
// moves the extreme, and 0.45 is too small a turn.
void FlashMeter::Step(Track& track, double value, double step, bool darkerRule, double seconds) {
    if (!track.started) {
        track.started = true;
        track.extreme = value;
        return;
    }
    // Further the same way: the change goes on.
    if ((track.direction > 0 && value > track.extreme) ||
        (track.direction < 0 && value < track.extreme)) {
        track.extreme = value;
        return;
    }
    const double moved = value - track.extreme;
    const int32_t way = moved > 0 ? 1 : -1;
    // A refused change leaves the extreme alone, so it can still count later: 0.95 to 0.84 is
    // refused, but going on to 0.78 is accepted.
    const bool darkEnough = !darkerRule || std::min(value, track.extreme) < 0.8;
    if (std::fabs(moved) >= step && way != track.direction && darkEnough) {
        track.direction = way;
        track.extreme = value;
        track.changes.push_back(seconds);
    }
}

void FlashMeter::Add(const PictureCanvas& picture, double seconds) {
    // Sums over every other pixel each way, as tables of running sums: a window's mean at once.
    const int32_t cols = (width_ + 1) / 2;
    const int32_t rows = (height_ + 1) / 2;
    // The tables have an extra row and column of zeros at the top and left, so windows at those
    // edges need no special case.
    const auto at = [cols](int32_t c, int32_t r) {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols + 1) +
               static_cast<std::size_t>(c);
    };
    std::array<std::vector<double>, 4> sums;  // luminance, linear R, G, B
    for (std::vector<double>& table : sums) {
        table.assign(static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1), 0.0);
    }
    for (int32_t r = 0; r < rows; ++r) {
        std::array<double, 4> row{};
        for (int32_t c = 0; c < cols; ++c) {
            const PictureCanvas::Rgb p = picture.Pixel(2 * c, 2 * r);
            const std::array<double, 4> v{SeenLuminance(p, Vision::Common), Linear(p.r),
                                          Linear(p.g), Linear(p.b)};
            for (std::size_t k = 0; k < sums.size(); ++k) {
                row[k] += v[k];
                // The sum of everything above plus this row so far.
                sums[k][at(c + 1, r + 1)] = sums[k][at(c + 1, r)] + row[k];
            }
        }
    }
    for (Window& w : windows_) {
        if (!w.kept) {
            continue;
        }
        const int32_t c0 = w.x0 / 2;
        const int32_t r0 = w.y0 / 2;
        // At least one sample each way, so the division by n is never by zero.
        const int32_t c1 = std::max(c0 + 1, (w.x1 + 1) / 2);
        const int32_t r1 = std::max(r0 + 1, (w.y1 + 1) / 2);
        const double n = static_cast<double>(c1 - c0) * static_cast<double>(r1 - r0);
        std::array<double, 4> mean{};
        for (std::size_t k = 0; k < sums.size(); ++k) {
            const std::vector<double>& t = sums[k];
            // The top left corner is subtracted twice, so it is added back once.
            mean[k] = (t[at(c1, r1)] - t[at(c0, r1)] - t[at(c1, r0)] + t[at(c0, r0)]) / n;
        }
        const double sum = mean[1] + mean[2] + mean[3];
        // Judged on the window's mean colour: linear means of 0.5, 0.05 and 0.05 have a red share
        // of 0.83 and score 0.4 x 320 = 128. The test for a positive sum protects black windows
        // from dividing by zero.
        const double red = sum > 0.0 && mean[1] / sum >= 0.8
                               ? std::max(0.0, mean[1] - mean[2] - mean[3]) * 320.0
                               : 0.0;
        Step(w.light, mean[0], 0.1, true, seconds);
        Step(w.red, red, 20.0, false, seconds);
    }
}

double FlashMeter::MostInASecond(const std::vector<double>& changes) {
    int32_t most = 0;
    std::size_t first = 0;
    for (std::size_t last = 0; last < changes.size(); ++last) {
        // Needs ascending times. Changes exactly one second apart do not share a second: 0, 0.25,
        // 0.5 and 1.0 hold at most three together, which makes 1.5 flashes.
        while (changes[last] - changes[first] >= 1.0) {
            ++first;
        }
        most = std::max(most, static_cast<int32_t>(last - first + 1));
    }
    return most / 2.0;  // a flash is two opposite changes
}

// Luminance and red are not added together; the worse one counts. An excluded window scores 0 even
// for changes recorded before its exclusion.
double FlashMeter::MostOf(const Window& w) const {
    return w.kept ? std::max(MostInASecond(w.light.changes), MostInASecond(w.red.changes)) : 0.0;
}

double FlashMeter::MostFlashesInASecond() const {
    double most = 0.0;
    for (const Window& w : windows_) {
        most = std::max(most, MostOf(w));
    }
    return most;
}

std::string FlashMeter::Where() const {
    const Window* where = windows_.empty() ? nullptr : &windows_.front();
    for (const Window& w : windows_) {
        // Ties keep the earliest window, so without any flashes this names the first one.
        if (MostOf(w) > MostOf(*where)) {
            where = &w;
        }
    }
    if (where == nullptr) {
        return "";
    }
    return std::to_string(where->x0) + "," + std::to_string(where->y0) + " " +
           std::to_string(where->x1 - where->x0) + "x" + std::to_string(where->y1 - where->y0);
}

}  // namespace bingo
