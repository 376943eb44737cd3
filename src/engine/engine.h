// The solver engine: a fast exact search over candidate bitmasks.
#pragma once

#include "grid/grid.h"

namespace tessarin {

// Counts the completions of the puzzle, stopping at limit, so a limit of 2 is the uniqueness
// test: the result is 0, 1, ... up to limit. When at least one is found and solution is not
// null, the first one found is stored there. Cells must hold 0 to 9; clashing givens give 0.
int count_solutions(const Grid& puzzle, int limit, Grid* solution);

}  // namespace tessarin
