// The orbits of a symmetry as the generator walks them, and the thinning that empties orbits of
// givens while the solution stays unique.
#pragma once

#include <span>
#include <vector>

#include "generator/symmetry.h"
#include "grid/grid.h"

namespace tessarin::generator {

// One cell an orbit, its least, in cell order.
std::vector<int> orbit_representatives(Symmetry symmetry);

// Empties the orbits of the given representatives in that order, keeping each removal that
// leaves the solution unique.
void thin(Grid& puzzle, Symmetry symmetry, std::span<const int> order);

}  // namespace tessarin::generator
