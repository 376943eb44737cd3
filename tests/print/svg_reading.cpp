// The SVG reader: cairo writes one element a line, attributes in a fixed order, so a few
// regular expressions find them; the path data is parsed in full.
#include "print/svg_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tessarin::testing {

namespace {

// Turns SVG text into page size, glyph outlines, strokes and glyph uses in one pass over its
// lines, then measures and compares outlines. read_svg tells elements apart line by line and hands
// path data to parse_path, whose result becomes segments for a stroke or a flat point list for a
// glyph. Two things carry over between lines, so their order matters: the open symbol, which makes
// a path an outline, and the latest group's fill, which later uses take. same_shape expects what
// shape_of returns, where position and size are already gone.
std::string attribute(const std::string& element, const std::string& name) {
    // The character before the name keeps "width" from matching inside "stroke-width"; "=" finds
    // an attribute and ":" a property inside a style.
    const std::regex pattern("[ ;\"]" + name + "[=:]\"?([^\";]*)");
    std::smatch found;
    if (!std::regex_search(element, found, pattern)) return {};
    return found[1];
}

double number(const std::string& text) {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == 0) throw std::runtime_error("not a number: " + text);
    return value;
}

// The path data's commands and numbers; every number is one coordinate.
struct PathData {
    std::vector<char> commands;
    // Runs parallel to commands: "M 1 2 L 3 4 Z" gives {1, 2}, {3, 4} and an empty list.
    std::vector<std::vector<double>> arguments;
};

PathData parse_path(const std::string& data) {
    PathData path;
    std::istringstream in(data);
    std::string token;
    while (in >> token) {
        if (token.size() == 1 && std::isalpha(static_cast<unsigned char>(token[0])) != 0) {
            path.commands.push_back(token[0]);
            path.arguments.emplace_back();
        } else {
            // back() below needs a list to exist, and only a command adds one.
            if (path.commands.empty()) throw std::runtime_error("path data without a command");
            path.arguments.back().push_back(number(token));
        }
    }
    return path;
}

std::vector<Segment> segments_of(const PathData& path) {
    std::vector<Segment> segments;
    double x = 0;
    double y = 0;
    // Where the current subpath began, which is where Z returns the pen.
    double start_x = 0;
    double start_y = 0;
    for (std::size_t index = 0; index < path.commands.size(); ++index) {
        const std::vector<double>& at = path.arguments[index];
        switch (path.commands[index]) {
            case 'M':
                x = start_x = at.at(0);
                y = start_y = at.at(1);
                break;
            case 'L':
                segments.push_back({x, y, at.at(0), at.at(1)});
                x = at.at(0);
                y = at.at(1);
                break;
            case 'Z':
                // After "M 0 0 L 4 0 L 4 3", Z adds the side from (4, 3) to (0, 0); a pen already
                // at the start would add one of no length.
                if (x != start_x || y != start_y) segments.push_back({x, y, start_x, start_y});
                x = start_x;
                y = start_y;
                break;
            default:
                throw std::runtime_error(std::string("a stroke with a curve: ") +
                                         path.commands[index]);
        }
    }
    return segments;
}

std::vector<double> points_of(const PathData& path) {
    std::vector<double> points;
    for (const std::vector<double>& at : path.arguments)
        points.insert(points.end(), at.begin(), at.end());
    // One missing number would swap x and y for every point after it.
    if (points.size() % 2 != 0) throw std::runtime_error("an outline with an odd coordinate");
    return points;
}

}  // namespace

Svg read_svg(const std::string& text) {
    Svg svg;
    std::istringstream lines(text);
    std::string line;
    std::string open_symbol;
    std::string fill;
    while (std::getline(lines, line)) {
        if (line.starts_with("<svg ")) {
            const std::string view_box = attribute(line, "viewBox");
            std::istringstream box(view_box);
            double left = 0;
            double top = 0;
            box >> left >> top >> svg.width >> svg.height;
        } else if (line.starts_with("<symbol ")) {
            open_symbol = attribute(line, "id");
            // Creates the entry at once, so a symbol without a path still has an outline, an empty
            // one.
            svg.outlines[open_symbol];
        } else if (line.starts_with("</symbol>")) {
            open_symbol.clear();
        } else if (line.starts_with("<path ") && !open_symbol.empty()) {
            svg.outlines[open_symbol] = points_of(parse_path(attribute(line, "d")));
        } else if (line.starts_with("<path ")) {
            // Path coordinates are stored as written, so a transform would leave them off the
            // page's scale or place.
            if (attribute(line, "transform") != "") throw std::runtime_error("a transformed path");
            if (attribute(line, "stroke-width").empty()) continue;  // a filled area
            svg.strokes.push_back({number(attribute(line, "stroke-width")),
                                   segments_of(parse_path(attribute(line, "d")))});
        } else if (line.starts_with("<g style=")) {
            fill = attribute(line, "fill");
        } else if (line.find("<use ") != std::string::npos) {
            const std::string glyph = attribute(line, "xlink:href");
            // Without its "#" the reference equals the symbol's id, the key in outlines.
            svg.uses.push_back({glyph.substr(glyph.starts_with('#') ? 1 : 0),
                                number(attribute(line, "x")), number(attribute(line, "y")), fill});
        }
    }
    // Both stay 0 when there is no svg line or its viewBox is cut short.
    if (svg.width <= 0 || svg.height <= 0) throw std::runtime_error("no page size");
    return svg;
}

Bounds bounds_of(const std::vector<double>& points) {
    constexpr double kFar = std::numeric_limits<double>::infinity();
    // Starts inside out so that the first point sets all four sides; with no points it is returned
    // that way.
    Bounds bounds{kFar, kFar, -kFar, -kFar};
    for (std::size_t at = 0; at + 1 < points.size(); at += 2) {
        bounds.left = std::min(bounds.left, points[at]);
        bounds.right = std::max(bounds.right, points[at]);
        bounds.top = std::min(bounds.top, points[at + 1]);
        bounds.bottom = std::max(bounds.bottom, points[at + 1]);
    }
    return bounds;
}

std::vector<double> shape_of(const std::vector<double>& points) {
    const Bounds bounds = bounds_of(points);
    const double height = bounds.bottom - bounds.top;
    std::vector<double> shape;
    for (std::size_t at = 0; at + 1 < points.size(); at += 2) {
        // x is divided by the height too, which keeps the proportions: (2, 10) and (6, 18) become
        // (0, 0) and (0.5, 1).
        shape.push_back((points[at] - bounds.left) / height);
        shape.push_back((points[at + 1] - bounds.top) / height);
    }
    return shape;
}

bool same_shape(const std::vector<double>& a, const std::vector<double>& b, double tolerance) {
    // Two empty outlines do not count as the same, so a glyph that drew nothing cannot match.
    if (a.size() != b.size() || a.empty()) return false;
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (std::abs(a[at] - b[at]) > tolerance) return false;
    }
    return true;
}

}  // namespace tessarin::testing
