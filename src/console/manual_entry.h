// Manual entry: the grid typed row by row in the Solver mode.
#pragma once

#include "console/console.h"
#include "grid/grid.h"

namespace tessarin {

// Fills the grid from nine typed lines (digits 1 to 9 are givens, anything else an empty cell,
// characters past the ninth ignored) and echoes it. Returns false, having echoed nothing, when
// the input ends first.
bool user_input(Console& console, Grid& grid);

}  // namespace tessarin
