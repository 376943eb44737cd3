// The solver exactly as first designed: validation and marking, then a literal row-major
// depth-first search with three occupancy tables. Kept as the oracle for the fast engine.
#pragma once

#include <ostream>

#include "grid/grid.h"

namespace tessarin::reference {

inline constexpr int kGaveUp = -2;

// Same contract as solver(); returns kGaveUp (grid and USER then unspecified) when the search
// needs more than max_passes passes of its loop.
int literal_solver(Grid& grid, std::ostream& out, long long max_passes);

}  // namespace tessarin::reference
