// Walking and thinning orbits of givens; only the engine's yes/no answer (the completion is
// unique) steers the choices, so the result does not depend on how the engine searches.
#include "generator/orbits.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"

namespace tessarin::generator {

namespace {

// cppcheck-suppress constParameter ; the cell is written through the reference returned
int& at(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

}  // namespace

std::vector<int> orbit_representatives(Symmetry symmetry) {
    std::vector<int> orbits;
    std::array<int, 4> cells{};
    for (int cell = 0; cell < kCells; ++cell) {
        const int size = orbit_of(symmetry, cell, cells);
        if (*std::min_element(cells.begin(), cells.begin() + size) == cell) orbits.push_back(cell);
    }
    return orbits;
}

void thin(Grid& puzzle, Symmetry symmetry, std::span<const int> order) {
    std::array<int, 4> cells{};
    std::array<int, 4> kept{};
    for (const int cell : order) {
        const auto size = static_cast<std::size_t>(orbit_of(symmetry, cell, cells));
        bool any = false;
        for (std::size_t index = 0; index < size; ++index) {
            kept[index] = at(puzzle, cells[index]);
            any = any || kept[index] != 0;
            at(puzzle, cells[index]) = 0;
        }
        if (!any) continue;
        if (count_solutions(puzzle, 2, nullptr) != 1) {
            for (std::size_t index = 0; index < size; ++index)
                at(puzzle, cells[index]) = kept[index];
        }
    }
}

}  // namespace tessarin::generator
