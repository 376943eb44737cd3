// The smallest completion with the row-major walk's budget chosen by the caller, so that tests
// can check the walk and the settling that backs it up against each other.
#pragma once

#include "grid/grid.h"

namespace tessarin {

// Placements the row-major walk may make before the settling takes over: with propagation at
// every node this stays well under a millisecond.
inline constexpr int kWalkNodes = 1000;

// fill_smallest_completion of search.h, with walk_nodes in place of kWalkNodes (0: settle
// every grid with several completions).
bool fill_smallest_completion(Grid& grid, int walk_nodes);

}  // namespace tessarin
