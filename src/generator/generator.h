// The puzzle generator: a random full grid, givens removed in pairs symmetric about the centre
// while the solution stays unique, and the rater to keep only puzzles of the level asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "generator/random.h"
#include "grid/grid.h"
#include "rater/step.h"

namespace tessarin::generator {

// A completely filled valid grid, drawn from random.
Grid random_full_grid(Random& random);

// The cell that a 180-degree turn about the centre puts in the place of cell (cells row-major).
constexpr int mirror_cell(int cell) {
    return kCells - 1 - cell;
}

// Empties cell pairs {c, mirror_cell(c)} of the unique-solution puzzle in random order, keeping
// each removal that leaves the solution unique, so that afterwards no pair can go.
Grid remove_symmetric_pairs(const Grid& puzzle, Random& random);

// The first count puzzles of the level that the seed yields; level is easy, medium or hard.
std::vector<Grid> generate_puzzles(rater::Level level, int count, std::uint64_t seed);

}  // namespace tessarin::generator
