// Grids for the solver tests, built from a fixed seed so every run checks the same grids.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "grid/grid.h"

namespace tessarin::testing {

// The grid of a puzzle line (grid/puzzle_line.h). A line that holds no puzzle is a fault of
// the test that wrote it: std::invalid_argument, naming what is wrong.
Grid grid_of(std::string_view line);

// A number below bound from the generator: plain modulo, so that the grids do not depend on
// how a standard library implements its distributions.
int below(std::mt19937& rng, int bound);

// A valid full grid: a fixed pattern with digits, rows in bands, bands, columns in stacks and
// stacks shuffled.
Grid full_grid(std::mt19937& rng);

// The grid with all but `kept` cells, chosen at random, emptied.
Grid keep_cells(const Grid& grid, int kept, std::mt19937& rng);

// Up to `count` givens at random cells, each one skipped when it would clash: such grids may
// have many completions or none.
Grid sparse_grid(int count, std::mt19937& rng);

// Givens that do not clash but leave a digit no cell in the bottom-right box: two givens of it
// in the two upper rows of the box's band, two in two of the box's columns, and another digit
// in the one cell left. A few more random givens go in the top band. A row-major walk only meets
// the contradiction in its last rows.
Grid bottom_dead_end(std::mt19937& rng);

// Two empty cells in one row of a full grid that can swap values: the grid less those four
// corner cells has exactly two completions. Returns false when the grid has no such rectangle.
bool find_swappable_rectangle(const Grid& grid, int& row1, int& row2, int& column1, int& column2);

// A puzzle with exactly two completions, which differ in the four corners of a rectangle: a
// completion of a sparse grid from the generator rng, less those corners.
struct RectanglePuzzle {
    Grid puzzle{};
    Grid smaller{};  // the completion with the smaller digit in the corner
    Grid larger{};
    int corner = 0;  // the rectangle's first cell in reading order, where the two differ first
};
std::optional<RectanglePuzzle> rectangle_puzzle(std::mt19937& rng);

// True when no cell of the row, the column or the box of (row, column) holds value.
bool can_hold(const Grid& grid, int row, int column, int value);

// True when every row, column and box of the grid holds 1 to 9 once.
bool is_valid_full_grid(const Grid& grid);

// True when every non-zero cell of `givens` holds the same value in `grid`.
bool keeps_givens(const Grid& givens, const Grid& grid);

}  // namespace tessarin::testing
