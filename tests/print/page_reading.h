// The grids of a printed page read back from its SVG: each grid's square, its lines across
// and down by width, and the digit in each cell, told apart by the shape of its glyph against
// DejaVu Sans's digits drawn by cairo in the test.
#pragma once

#include <string>
#include <vector>

#include "grid/grid.h"
#include "print/svg_reading.h"

namespace tessarin::testing {

struct ReadGrid {
    double x = 0;  // the square's top left corner and side
    double y = 0;
    double side = 0;
    // Where the lines stand across (x) and down (y), in cells from the square's corner,
    // rounded to hundredths, by their width.
    std::vector<double> thin_across, thin_down, thick_across, thick_down;
    bool lines_span_the_square = true;  // every line runs the square's full side
    Grid digits{};                      // 0 where no glyph stands
    int glyphs_in_cells = 0;            // glyphs found inside the square
    bool glyphs_centred = true;         // each glyph's ink centred on its cell
    std::string caption;                // the caption's digits and '?' for other glyphs
};

// The grids of the page in reading order. Throws on a square it cannot make sense of.
std::vector<ReadGrid> read_grids(const Svg& svg);

// Whether the glyphs in the given cells are black and all others not black, for each grid.
bool black_only_on_givens(const Svg& svg, const ReadGrid& grid, const Grid& givens);

}  // namespace tessarin::testing
