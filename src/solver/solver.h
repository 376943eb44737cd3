// The solver: checks that the givens of a grid do not clash and completes it in place with its
// smallest completion (the non-given cells read in row-major order as one number).
#pragma once

#include <ostream>

#include "grid/grid.h"

namespace tessarin {

inline constexpr int kSolved = 0;
inline constexpr int kRejected = -1;

// Returns kSolved with the grid completed, or kRejected after printing "Incorrect Grid!!!" to
// out: when givens clash or a cell holds a value outside 0 to 9 (grid untouched), or when no
// completion exists (grid holding its givens again). Rebuilds USER for the grid on every call:
// on a clash it marks only the givens scanned before the clashing cell.
int solver(Grid& grid, std::ostream& out);

}  // namespace tessarin
