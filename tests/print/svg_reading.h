// Reading back the SVG that cairo writes: the stroked paths as line segments with their width,
// the glyph outlines it defines once, and every place a glyph is drawn with its fill. Enough of
// SVG for the pages of a puzzle book, and loud about anything else in a path.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tessarin::testing {

struct Segment {
    double x1, y1, x2, y2;
};

struct StrokedPath {
    double width = 0;
    std::vector<Segment> segments;
};

struct GlyphUse {
    std::string glyph;  // the id of the glyph's outline
    double x = 0;       // the glyph's origin: the left end of its baseline
    double y = 0;
    std::string fill;  // as cairo writes it: "rgb(0%,0%,0%)"
};

struct Bounds {
    double left, top, right, bottom;
    double centre_x() const { return (left + right) / 2; }
    double centre_y() const { return (top + bottom) / 2; }
};

struct Svg {
    double width = 0;  // of the page, in points
    double height = 0;
    std::map<std::string, std::vector<double>> outlines;  // x, y, x, y... of each glyph's path
    std::vector<StrokedPath> strokes;
    std::vector<GlyphUse> uses;  // in the order drawn
};

// Throws std::runtime_error on what it cannot read.
Svg read_svg(const std::string& text);

// The box round the points (x, y, x, y...) of an outline, control points included.
Bounds bounds_of(const std::vector<double>& points);

// The outline's points moved to its top left corner and divided by its height, so that the
// same glyph drawn at two sizes gives the same shape.
std::vector<double> shape_of(const std::vector<double>& points);

// Whether two shapes are the same within a tolerance in heights.
bool same_shape(const std::vector<double>& a, const std::vector<double>& b, double tolerance);

}  // namespace tessarin::testing
