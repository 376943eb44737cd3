// The display of a grid: the one picture of a puzzle the program ever prints.
#pragma once

#include <ostream>

#include "grid/grid.h"

namespace tessarin {

// Prints the grid with its header and box rules; digits of cells flagged in USER carry the
// given marker. Every line end is flushed.
std::ostream& output(const Grid& grid, std::ostream& out);

}  // namespace tessarin
