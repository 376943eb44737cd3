// Equivalent copies of grids for the tests of canonical forms: a random arrangement of rows,
// bands, columns and stacks, a random transposition and a random relabelling of the digits,
// and the slow form that tries every one of the 2 * 6^8 arrangements.
#pragma once

#include <random>
#include <string>

#include "grid/grid.h"

namespace tessarin::testing {

// A random grid equivalent to the given one.
Grid random_copy(const Grid& grid, std::mt19937& rng);

// The canonical form worked out by trying every arrangement, relabelling each by the order in
// which digits are first met, as 81 digits.
std::string form_by_every_arrangement(const Grid& grid);

}  // namespace tessarin::testing
