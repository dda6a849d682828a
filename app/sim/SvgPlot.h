#pragma once

#include <string>
#include <vector>

namespace bingo {

/// A chart drawn as inline SVG, for a report that needs no script and no network: a frame
/// with ticks and labels on a linear, logarithmic or categorical x axis and a linear or
/// logarithmic y axis, and marks placed in the data's own coordinates. A mark's label can
/// carry the JSON pointer of the figure it shows (data-json), so that the figures a reader
/// sees can be checked against the machine-readable output.
class SvgPlot {
public:
    /// A value shown on the chart, and where the same figure stands in the JSON.
    struct Value {
        double value = 0.0;
        std::string pointer;
    };

    SvgPlot(std::string title, std::string xLabel, std::string yLabel);

    void XRange(double min, double max, bool log);
    /// Categories at equal spacing, named below the axis.
    void XCategories(std::vector<std::string> names);
    void YRange(double min, double max, bool log);

    /// A shaded band between low and high over x; NaN ends leave gaps.
    void Band(const std::vector<double>& x, const std::vector<double>& low,
              const std::vector<double>& high, const std::string& colour);
    /// A line through the points; NaN leaves a gap.
    void Line(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour,
              double width = 1.6);
    /// A horizontal line across the frame, with a label above its right end (its left one with
    /// labelLeft).
    void Level(double y, const std::string& colour, const std::string& label, bool dashed,
               bool labelLeft = false);
    /// One bar per category, series of count side by side, each labelled with its value
    /// (decimals after the point); NaN or, on a log axis, 0 draws no bar.
    void Bars(const std::vector<Value>& values, int series, int count, const std::string& colour,
              int decimals);
    /// A note in the middle of the frame (nothing to plot).
    void Note(const std::string& text);
    /// A legend entry at the top right.
    void Legend(const std::string& colour, const std::string& text);

    std::string Svg() const;

    static constexpr double width = 680;
    static constexpr double height = 300;

private:
    double X(double value) const;
    double Y(double value) const;
    /// Where the data may go.
    static constexpr double left = 64, right = width - 16, top = 34, bottom = height - 58;

    std::string Axes() const;

    std::string title_, xLabel_, yLabel_;
    double xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1;
    bool xLog_ = false, yLog_ = false;
    std::vector<std::string> categories_;
    std::string marks_;
    std::vector<std::pair<std::string, std::string>> legend_;
};

/// Text with &, <, > and quotes written as entities, for HTML and SVG alike.
std::string XmlEscape(const std::string& text);

}  // namespace bingo
