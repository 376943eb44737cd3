// Squares are the thick paths drawn as one closed rectangle; the lines and glyphs inside a
// square belong to it, and the glyphs on the band just above it are its caption.
#include "print/page_reading.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "print/fonts.h"

namespace tessarin::testing {

namespace {

// cairo's and fontconfig's caches go before the leak checker looks, at the end of the tests.
const print::FontCaches font_caches;

constexpr double kNear = 0.01;  // points: cairo keeps coordinates to 1/256 of a point

// The shapes of the digits 0 to 9 as cairo draws them in DejaVu Sans into SVG.
const std::map<char, std::vector<double>>& digit_shapes() {
    // Built once, on the first call, and kept for the rest of the run, since drawing and parsing
    // the reference digits for each glyph would be wasteful.
    static const std::map<char, std::vector<double>> shapes = [] {
        std::string written;
        cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
            [](void* closure, const unsigned char* data, unsigned int length) {
                // cairo hands over the SVG in pieces, so each is appended with its explicit
                // length. The lambda captures nothing, as it must to become a C function pointer;
                // the string reaches it through the closure argument instead.
                static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data),
                                                           length);
                return CAIRO_STATUS_SUCCESS;
            },
            &written, 1000, 200);
        cairo_t* context = cairo_create(surface);
        cairo_select_font_face(context, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(context, 100);
        for (int digit = 0; digit <= 9; ++digit) {
            const char text[2] = {static_cast<char>('0' + digit), '\0'};
            // The digits stand 90 units apart, from x = 10 for 0 to x = 820 for 9, which keeps all
            // ten apart and on the surface of 1000 by 200.
            cairo_move_to(context, 10 + 90 * digit, 150);
            cairo_show_text(context, text);
        }
        cairo_destroy(context);
        // The context holds a reference to the surface, so both must go before the surface is
        // finished and the end of the SVG reaches the string. Reading it any earlier would find an
        // incomplete document.
        cairo_surface_destroy(surface);
        const Svg svg = read_svg(written);
        // The loop below pairs digits with uses by position: the use at index 7 is taken to be the
        // digit 7. That holds only if each digit left exactly one use, in drawing order.
        if (svg.uses.size() != 10) throw std::runtime_error("the reference digits did not draw");
        std::map<char, std::vector<double>> made;
        for (int digit = 0; digit <= 9; ++digit) {
            made[static_cast<char>('0' + digit)] =
                shape_of(svg.outlines.at(svg.uses[static_cast<std::size_t>(digit)].glyph));
        }
        return made;
    }();
    return shapes;
}

// The digit whose shape the glyph has, or '?'.
char digit_of(const std::vector<double>& outline) {
    const std::vector<double> shape = shape_of(outline);
    for (const auto& [digit, reference] : digit_shapes()) {
        // Both outlines go through shape_of first, so a page's digit can be matched with a
        // reference drawn at another size. The first digit within the tolerance wins, tried from 0
        // upwards.
        if (same_shape(shape, reference, 0.03)) return digit;
    }
    return '?';
}

bool near(double a, double b) {
    return std::abs(a - b) < kNear;
}

// Each segment must end where the next begins, and the modulo joins the last to the first. The
// first segment must be horizontal and the second vertical, which read_grids counts on when it
// takes x and the side from segment 0 and y from segment 1.
bool is_square(const StrokedPath& path) {
    if (path.segments.size() != 4) return false;
    for (std::size_t at = 0; at < 4; ++at) {
        const Segment& one = path.segments[at];
        const Segment& next = path.segments[(at + 1) % 4];
        if (!near(one.x2, next.x1) || !near(one.y2, next.y1)) return false;
    }
    const Segment& top = path.segments[0];
    const Segment& right = path.segments[1];
    return near(top.y1, top.y2) && near(right.x1, right.x2) &&
           near(std::abs(top.x2 - top.x1), std::abs(right.y2 - right.y1));
}

// Hundredths absorb cairo's coordinate rounding, so a line read at 2.9987 cells becomes exactly 3
// and tests can compare whole lists with ==.
double rounded(double cells) {
    return std::round(cells * 100) / 100;
}

// Called with every stroke of the page for every grid: segments outside this grid's square belong
// to another grid and are passed over. The slack of kNear lets the square's own border count,
// which adds the lines at 0 and 9 in both directions.
void add_lines(const StrokedPath& path, bool thick, ReadGrid& grid) {
    const double cell = grid.side / 9;
    for (const Segment& segment : path.segments) {
        const bool inside = std::min(segment.x1, segment.x2) > grid.x - kNear &&
                            std::max(segment.x1, segment.x2) < grid.x + grid.side + kNear &&
                            std::min(segment.y1, segment.y2) > grid.y - kNear &&
                            std::max(segment.y1, segment.y2) < grid.y + grid.side + kNear;
        if (!inside) continue;
        // A vertical segment has one x, so it marks a position across the grid; a horizontal one
        // marks a position down it. One segment shorter or longer than the side clears
        // lines_span_the_square for good.
        if (near(segment.x1, segment.x2)) {
            (thick ? grid.thick_across : grid.thin_across)
                .push_back(rounded((segment.x1 - grid.x) / cell));
            grid.lines_span_the_square =
                grid.lines_span_the_square && near(std::abs(segment.y2 - segment.y1), grid.side);
        } else if (near(segment.y1, segment.y2)) {
            (thick ? grid.thick_down : grid.thin_down)
                .push_back(rounded((segment.y1 - grid.y) / cell));
            grid.lines_span_the_square =
                grid.lines_span_the_square && near(std::abs(segment.x2 - segment.x1), grid.side);
        } else {
            throw std::runtime_error("a slanted line in a grid");
        }
    }
    // Sorted after each path, so the lists do not depend on the order in which the page draws its
    // lines.
    for (auto* lines : {&grid.thin_across, &grid.thin_down, &grid.thick_across, &grid.thick_down})
        std::ranges::sort(*lines);
}

// An outline is stored relative to the glyph's origin and may be shared by many uses; adding the
// use's position gives the ink's place on the page.
Bounds ink_of(const Svg& svg, const GlyphUse& use) {
    Bounds ink = bounds_of(svg.outlines.at(use.glyph));
    ink.left += use.x;
    ink.right += use.x;
    ink.top += use.y;
    ink.bottom += use.y;
    return ink;
}

bool inside_square(const ReadGrid& grid, const Bounds& ink) {
    return ink.left > grid.x && ink.right < grid.x + grid.side && ink.top > grid.y &&
           ink.bottom < grid.y + grid.side;
}

void add_glyphs(const Svg& svg, ReadGrid& grid) {
    const double cell = grid.side / 9;
    std::vector<std::pair<double, char>> caption;
    for (const GlyphUse& use : svg.uses) {
        const std::vector<double>& outline = svg.outlines.at(use.glyph);
        if (outline.empty()) continue;  // a space
        const Bounds ink = ink_of(svg, use);
        if (inside_square(grid, ink)) {
            // The cell comes from the centre of the ink, cut down to a whole number. In a square
            // of side 90 a cell is 10, so ink centred 34 from the left edge gives column 3. That
            // cell's middle is at 35, and being 1 off exceeds the 0.5 allowed, so glyphs_centred
            // turns false. inside_square has already made sure that both indices stay within 0 to
            // 8.
            const auto column = static_cast<std::size_t>((ink.centre_x() - grid.x) / cell);
            const auto row = static_cast<std::size_t>((ink.centre_y() - grid.y) / cell);
            ++grid.glyphs_in_cells;
            const double off_across =
                ink.centre_x() - (grid.x + (static_cast<double>(column) + 0.5) * cell);
            const double off_down =
                ink.centre_y() - (grid.y + (static_cast<double>(row) + 0.5) * cell);
            grid.glyphs_centred = grid.glyphs_centred && std::abs(off_across) < 0.05 * cell &&
                                  std::abs(off_down) < 0.05 * cell;
            const char digit = digit_of(outline);
            // An unknown glyph is stored as -1, which equals neither a digit nor the 0 of an empty
            // cell, so a comparison with the expected grid fails. If two glyphs share a cell the
            // later one stays here, but glyphs_in_cells has counted both.
            grid.digits[row][column] = digit == '?' ? -1 : digit - '0';
            continue;
        }
        // The caption: on the band above the square, starting at its left edge.
        const bool above = ink.bottom < grid.y && ink.bottom > grid.y - cell;
        const bool across = ink.left > grid.x - kNear && ink.right < grid.x + grid.side;
        if (above && across) caption.emplace_back(use.x, digit_of(outline));
    }
    // Pairs sort by x first, which restores the reading order whatever order the glyphs were drawn
    // in.
    std::ranges::sort(caption);
    for (const auto& [x, character] : caption) grid.caption += character;
}

}  // namespace

std::vector<ReadGrid> read_grids(const Svg& svg) {
    std::vector<ReadGrid> grids;
    for (const StrokedPath& path : svg.strokes) {
        if (!is_square(path)) continue;
        ReadGrid grid;
        grid.x = std::min(path.segments[0].x1, path.segments[0].x2);
        grid.y = std::min(path.segments[1].y1, path.segments[1].y2);
        grid.side = std::abs(path.segments[0].x2 - path.segments[0].x1);
        grids.push_back(grid);
    }
    // Grids in one row may differ slightly in y after cairo's rounding, so rows are compared with
    // near and only then ordered by x. Tests match the result by index with the planned boxes.
    std::ranges::sort(grids, [](const ReadGrid& a, const ReadGrid& b) {
        return near(a.y, b.y) ? a.x < b.x : a.y < b.y;
    });
    // The widest stroke is the thick one: the border's.
    for (ReadGrid& grid : grids) {
        // Finds the width of this grid's own border by looking for the square that starts at its
        // top left corner. Should none start there, thick stays 0 and every stroke would count as
        // thick.
        double thick = 0;
        for (const StrokedPath& path : svg.strokes) {
            if (is_square(path) && near(path.segments[0].x1, grid.x) &&
                near(path.segments[0].y1, grid.y)) {
                thick = path.width;
            }
        }
        // Needs the border's width from the loop above: strokes at least that wide are thick, all
        // narrower ones thin. The lines between boxes must therefore be drawn no thinner than the
        // border.
        for (const StrokedPath& path : svg.strokes) add_lines(path, path.width >= thick, grid);
        add_glyphs(svg, grid);
    }
    return grids;
}

// Works from the glyphs, not the cells, and stops at the first one that disagrees: a given that is
// not black, or a black digit in a cell that was empty. A cell without any glyph is not noticed
// here, so the digits need a check of their own.
bool black_only_on_givens(const Svg& svg, const ReadGrid& grid, const Grid& givens) {
    const double cell = grid.side / 9;
    for (const GlyphUse& use : svg.uses) {
        if (svg.outlines.at(use.glyph).empty()) continue;
        const Bounds ink = ink_of(svg, use);
        if (!inside_square(grid, ink)) continue;
        const auto column = static_cast<std::size_t>((ink.centre_x() - grid.x) / cell);
        const auto row = static_cast<std::size_t>((ink.centre_y() - grid.y) / cell);
        // The fill is compared as text, in the percentage form cairo writes for pure black;
        // another spelling of black would count as not black.
        const bool black = use.fill == "rgb(0%,0%,0%)";
        if (black != (givens[row][column] != 0)) return false;
    }
    return true;
}

}  // namespace tessarin::testing
