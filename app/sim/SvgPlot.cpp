/*
 * Builds a chart as SVG text. Band, Line, Level and Bars turn data into pixels through X and Y at
 * once and append finished elements to marks_, so the ranges or categories must be set before
 * them. Svg then joins title, axes, marks and legend; the axes are computed only there, from the
 * ranges as they stand, so a range changed after drawing would no longer fit the marks. Marks keep
 * the order of the calls, later ones lying over earlier ones.
 */
#include "app/sim/SvgPlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bingo {

namespace {

/// 10 to the power k as "10" with superscript digits.
std::string PowerOfTen(int k) {
    // Strings rather than characters, as each superscript takes several bytes in UTF-8.
    static const char* const digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (k < 0) {
        text += "⁻";
    }
    // The sign is already written; taking the absolute value leaves only digits, which keeps the
    // index within 0 to 9.
    for (const char c : std::to_string(std::abs(k))) {
        text += digits[c - '0'];
    }
    return text;
}

/// A tick's label on a log axis: plain where short, a power of ten where not.
std::string LogTick(double value) {
    if (value >= 1e-4 && value < 1e5) {
        return fmt::format("{:g}", value);
    }
    // Expects a power of ten. Rounding absorbs the small error of log10, which a plain cast could
    // turn into the exponent below.
    return PowerOfTen(static_cast<int>(std::lround(std::log10(value))));
}

/// A step of 1, 2 or 5 times a power of ten that cuts span into about five.
double NiceStep(double span) {
    // The span must be above zero, which XRange and YRange see to. The raw step is rounded up, so
    // at most five steps fit: a span of 12 gives raw 2.4 and step 5, a span of 37 gives raw 7.4
    // and step 10.
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * power) {
            return m * power;
        }
    }
    return 10 * power;
}

std::string Number(double value) {
    return fmt::format("{:.1f}", value);
}

}  // namespace

// Each character is looked at once, so the & of an entity just written is not escaped again.
// Apostrophes stay as they are, so attributes holding this text must be in double quotes, as they
// are here.
std::string XmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)) {}

void SvgPlot::XRange(double min, double max, bool log) {
    xMin_ = min;
    // An empty or reversed range is widened to one unit, so that X does not divide by zero. With
    // log set, min must be above 0.
    xMax_ = max > min ? max : min + 1;
    xLog_ = log;
}

void SvgPlot::XCategories(std::vector<std::string> names) {
    categories_ = std::move(names);
    // Category i covers i to i + 1 on the axis, which is what Bars counts on when it places a bar
    // by its index. With no names the range is 0 to 1 and Axes draws ordinary ticks.
    XRange(0, static_cast<double>(std::max<size_t>(categories_.size(), 1)), false);
}

void SvgPlot::YRange(double min, double max, bool log) {
    yMin_ = min;
    yMax_ = max > min ? max : min + 1;
    yLog_ = log;
}

double SvgPlot::X(double value) const {
    // The share of the way from xMin_ to xMax_, by logarithms on a log axis. The frame spans
    // pixels 64 to 664, so 5 on a linear range of 0 to 10 lands at 364. Unlike Y, nothing is
    // clamped here.
    const double t =
        xLog_ ? (std::log10(value) - std::log10(xMin_)) / (std::log10(xMax_) - std::log10(xMin_))
              : (value - xMin_) / (xMax_ - xMin_);
    return left + t * (right - left);
}

double SvgPlot::Y(double value) const {
    const double t =
        yLog_ ? (std::log10(value) - std::log10(yMin_)) / (std::log10(yMax_) - std::log10(yMin_))
              : (value - yMin_) / (yMax_ - yMin_);
    // SVG's y grows downwards, hence the subtraction from bottom. Values out of range are held 2%
    // of the height, about 4 px, beyond the frame, so they show as leaving it without running
    // across the page; a zero on a log axis, minus infinity after log10, ends at the lower limit.
    return bottom - std::clamp(t, -0.02, 1.02) * (bottom - top);
}

// low and high must be at least as long as x, as all three share one index.
void SvgPlot::Band(const std::vector<double>& x, const std::vector<double>& low,
                   const std::vector<double>& high, const std::string& colour) {
    // One polygon per stretch of finite ends.
    size_t i = 0;
    while (i < x.size()) {
        while (i < x.size() && !(std::isfinite(low[i]) && std::isfinite(high[i]))) {
            ++i;
        }
        size_t end = i;
        while (end < x.size() && std::isfinite(low[end]) && std::isfinite(high[end])) {
            ++end;
        }
        if (end > i) {
            std::string points;
            // The outline follows the high ends from left to right and then the low ends back, so
            // that the polygon does not cross itself.
            for (size_t k = i; k < end; ++k) {
                points += Number(X(x[k])) + "," + Number(Y(high[k])) + " ";
            }
            // The test comes before the decrement, so k runs from end - 1 down to i and the
            // unsigned index cannot wrap when i is 0.
            for (size_t k = end; k-- > i;) {
                points += Number(X(x[k])) + "," + Number(Y(low[k])) + " ";
            }
            marks_ += fmt::format("<polygon points=\"{}\" fill=\"{}\" fill-opacity=\"0.3\"/>\n",
                                  points, colour);
        }
        i = end;
    }
}

void SvgPlot::Line(const std::vector<double>& x, const std::vector<double>& y,
                   const std::string& colour, double lineWidth) {
    std::string path;
    bool pen = false;
    for (size_t k = 0; k < x.size(); ++k) {
        // A gap lifts the pen, and the next finite point starts with M instead of L. For y of 1,
        // NaN, 3, 4 the commands are M, M, L: nothing joins 1 to 3.
        if (!std::isfinite(y[k])) {
            pen = false;
            continue;
        }
        path += fmt::format("{}{},{} ", pen ? "L" : "M", Number(X(x[k])), Number(Y(y[k])));
        pen = true;
    }
    marks_ += fmt::format(
        "<path d=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
        "stroke-linejoin=\"round\"/>\n",
        path, colour, lineWidth);
}

void SvgPlot::Level(double y, const std::string& colour, const std::string& label, bool dashed,
                    bool labelLeft) {
    // Without a finite height neither the line nor its label is drawn.
    if (!std::isfinite(y)) {
        return;
    }
    marks_ += fmt::format(
        "<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"{}\" stroke-width=\"1\"{}/>\n",
        left, Number(Y(y)), right, Number(Y(y)), colour, dashed ? " stroke-dasharray=\"5 3\"" : "");
    if (!label.empty()) {
        marks_ += fmt::format(
            "<text x=\"{}\" y=\"{}\" font-size=\"10\" fill=\"{}\" text-anchor=\"{}\">{}</text>\n",
            labelLeft ? left + 4 : right - 2, Number(Y(y) - 3), colour, labelLeft ? "start" : "end",
            XmlEscape(label));
    }
}

// Draws one series per call, with series counting from 0 to count - 1. Each call of a group must
// pass the same count, or the bars overlap.
void SvgPlot::Bars(const std::vector<Value>& values, int series, int count,
                   const std::string& colour, int decimals) {
    // The pixel width of one axis unit, which is one category after XCategories. The bars share
    // 72% of it, with 14% free on either side: four categories give slots of 150 px, and two
    // series bars of 54 px, starting at 85 and 139 in the first slot.
    const double slot = (right - left) / (xMax_ - xMin_);
    const double barWidth = slot * 0.72 / count;
    // Bars grow from zero where the axis shows it, so negative ones hang below that line;
    // otherwise they grow from the lower end. A log axis has no zero, so its minimum serves.
    const double base = yLog_ ? yMin_ : std::max(yMin_, 0.0);
    for (size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        const double x =
            X(static_cast<double>(i)) + slot * 0.14 + barWidth * static_cast<double>(series);
        const bool drawn = std::isfinite(v.value) && !(yLog_ && v.value <= 0);
        if (drawn) {
            const double y0 = Y(base);
            const double y1 = Y(v.value);
            // A negative bar has its value below the base on the page, and an SVG height must not
            // be negative, hence the smaller y and the absolute difference.
            marks_ += fmt::format(
                "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", Number(x),
                Number(std::min(y0, y1)), Number(barWidth), Number(std::abs(y0 - y1)), colour);
        }
        const std::string text =
            std::isfinite(v.value) ? fmt::format("{:.{}f}", v.value, decimals) : std::string("–");
        // Without a bar the label sits just above the base line, so the category still shows its
        // number, or a dash when the value is not finite.
        const double labelY = drawn ? Y(v.value) - 3 : Y(base) - 3;
        marks_ += fmt::format(
            "<text x=\"{}\" y=\"{}\" font-size=\"{}\" text-anchor=\"middle\"{}>{}</text>\n",
            Number(x + barWidth / 2), Number(labelY), count > 1 ? 7.5 : 9,
            v.pointer.empty() ? std::string() : " data-json=\"" + XmlEscape(v.pointer) + "\"",
            text);
    }
}

void SvgPlot::Note(const std::string& text) {
    marks_ += fmt::format(
        "<text x=\"{}\" y=\"{}\" font-size=\"13\" fill=\"#555\" text-anchor=\"middle\">{}</text>\n",
        (left + right) / 2, (top + bottom) / 2, XmlEscape(text));
}

void SvgPlot::Legend(const std::string& colour, const std::string& text) {
    // Only stored here: where the first entry starts depends on the width of all entries, which
    // Svg adds up.
    legend_.emplace_back(colour, text);
}

std::string SvgPlot::Axes() const {
    std::string svg;
    auto tick = [&svg](double x1, double y1, double x2, double y2) {
        svg += fmt::format("<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"#ddd\"/>\n",
                           Number(x1), Number(y1), Number(x2), Number(y2));
    };
    // Grid lines and tick labels of y.
    std::vector<std::pair<double, std::string>> yTicks;
    if (yLog_) {
        // The 1e-9 keeps a tick at a limit that is a power of ten when log10 comes out slightly
        // off. A range of 0.05 to 20 gets ticks at 0.1, 1 and 10.
        for (int k = static_cast<int>(std::ceil(std::log10(yMin_) - 1e-9));
             k <= static_cast<int>(std::floor(std::log10(yMax_) + 1e-9)); ++k) {
            yTicks.emplace_back(std::pow(10.0, k), LogTick(std::pow(10.0, k)));
        }
    } else {
        const double step = NiceStep(yMax_ - yMin_);
        // Just the decimals the step needs: a step of 0.2 gives 1, a step of 50 gives 0. The small
        // addition guards exact powers of ten against rounding down.
        const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
        // Starts at the first multiple of the step inside the range: 3 to 40 has step 10 and ticks
        // 10, 20, 30 and 40. The tolerance at the end keeps the last tick despite the error that
        // repeated addition builds up.
        for (double v = std::ceil(yMin_ / step - 1e-9) * step; v <= yMax_ + step * 1e-9;
             v += step) {
            // The same error can leave a tiny value in place of zero, which would be labelled
            // "-0.0" when negative.
            yTicks.emplace_back(v,
                                fmt::format("{:.{}f}", std::abs(v) < step / 2 ? 0.0 : v, decimals));
        }
    }
    for (const auto& [v, label] : yTicks) {
        tick(left, Y(v), right, Y(v));
        svg +=
            fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"end\">{}</text>\n",
                        left - 4, Number(Y(v) + 3.5), label);
    }
    // And of x: categories' names, or ticks.
    if (!categories_.empty()) {
        // Equals the slot in Bars while the range is the one XCategories set, so names stand
        // centred under their bars.
        const double slot = (right - left) / static_cast<double>(categories_.size());
        for (size_t i = 0; i < categories_.size(); ++i) {
            svg += fmt::format(
                "<text x=\"{}\" y=\"{}\" font-size=\"9.5\" text-anchor=\"middle\">{}</text>\n",
                Number(left + slot * (static_cast<double>(i) + 0.5)), bottom + 14,
                XmlEscape(categories_[i]));
        }
    } else {
        std::vector<std::pair<double, std::string>> xTicks;
        if (xLog_) {
            for (int k = static_cast<int>(std::ceil(std::log10(xMin_) - 1e-9));
                 k <= static_cast<int>(std::floor(std::log10(xMax_) + 1e-9)); ++k) {
                xTicks.emplace_back(std::pow(10.0, k), PowerOfTen(k));
            }
        } else {
            const double step = NiceStep(xMax_ - xMin_);
            for (double v = std::ceil(xMin_ / step - 1e-9) * step; v <= xMax_ + step * 1e-9;
                 v += step) {
                xTicks.emplace_back(v, fmt::format("{:g}", v));
            }
        }
        for (const auto& [v, label] : xTicks) {
            tick(X(v), top, X(v), bottom);
            svg += fmt::format(
                "<text x=\"{}\" y=\"{}\" font-size=\"10\" text-anchor=\"middle\">{}</text>\n",
                Number(X(v)), bottom + 14, label);
        }
    }
    // Drawn after the grid lines so that the frame covers their ends.
    svg += fmt::format(
        "<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#888\"/>\n",
        left, top, right - left, bottom - top);
    svg +=
        fmt::format("<text x=\"{}\" y=\"{}\" font-size=\"11\" text-anchor=\"middle\">{}</text>\n",
                    (left + right) / 2, height - 22, XmlEscape(xLabel_));
    // Turned about its own anchor point, so it stays centred on the frame's height and reads
    // upwards.
    svg += fmt::format(
        "<text x=\"14\" y=\"{}\" font-size=\"11\" text-anchor=\"middle\" "
        "transform=\"rotate(-90 14 {})\">{}</text>\n",
        (top + bottom) / 2, (top + bottom) / 2, XmlEscape(yLabel_));
    return svg;
}

std::string SvgPlot::Svg() const {
    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 {} {}\" role=\"img\" "
        "aria-label=\"{}\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n",
        width, height, XmlEscape(title_));
    svg += fmt::format("<text x=\"{}\" y=\"18\" font-size=\"13\" font-weight=\"bold\">{}</text>\n",
                       left, XmlEscape(title_));
    // The axes go in before the marks, so that grid lines lie behind the data.
    svg += Axes();
    svg += marks_;
    // Entries side by side, ending at the frame's right edge; a character of the 10 px font
    // is taken as 5.6 px wide.
    double width = 0;
    for (const auto& [colour, text] : legend_) {
        // An entry is a 10 px swatch, a 4 px gap, the text and 12 px before the next entry, so 26
        // px besides the text.
        width += 26 + 5.6 * static_cast<double>(text.size());
    }
    // Adding 12 takes back the gap after the last entry. One entry of five characters is 54 px
    // wide: it starts at 622, its text at 636, and ends at 664, the frame's edge.
    double x = right - width + 12;
    for (const auto& [colour, text] : legend_) {
        svg += fmt::format(
            "<rect x=\"{}\" y=\"19\" width=\"10\" height=\"10\" fill=\"{}\"/>\n"
            "<text x=\"{}\" y=\"27\" font-size=\"10\">{}</text>\n",
            Number(x), colour, Number(x + 14), XmlEscape(text));
        x += 26 + 5.6 * static_cast<double>(text.size());
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace bingo
