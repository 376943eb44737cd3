// The search behind the solver.
#pragma once

#include "grid/grid.h"

namespace tessarin {

// The grid's non-zero cells are givens that do not clash. Fills every empty cell with the
// smallest completion (non-given cells in row-major order read as one number) and returns
// true, or returns false with the grid unchanged when no completion exists.
bool fill_smallest_completion(Grid& grid);

}  // namespace tessarin
