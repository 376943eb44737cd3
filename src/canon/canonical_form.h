// The canonical form of a grid: of every grid equivalent to it (digits relabelled, rows
// permuted within their bands and bands permuted, the same for columns and stacks, and the
// grid transposed), the one whose 81 cells, read in row-major order with 0 for an empty cell,
// make the smallest string. Equivalent grids, and only they, share a form; a puzzle and its
// form have the same number of givens and of completions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "grid/grid.h"

namespace tessarin::canon {

// The 81 cells of a form, 0 to 9, in row-major order.
using Form = std::array<std::uint8_t, kCells>;

// The form of a grid whose cells hold 0 to 9. Clashing givens are allowed: the form is then
// that of the clashing grid.
Form canonical_form(const Grid& grid);

// Appends the form as 81 digits '0' to '9'.
void append_form(const Form& form, std::string& text);

// Whether two givens of the grid share a row, a column or a box.
bool givens_clash(const Grid& grid);

}  // namespace tessarin::canon
