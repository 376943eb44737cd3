// The puzzle generator: a random full grid, givens removed in pairs symmetric about the centre
// while the solution stays unique, and the rater to keep only puzzles of the level asked for.
#pragma once

#include <cstdint>
#include <functional>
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

// The same puzzles handed to take one by one as each is made, so a caller can pass them on at
// once; stops early when take returns false.
void generate_each(rater::Level level, int count, std::uint64_t seed,
                   const std::function<bool(const Grid&)>& take);

}  // namespace tessarin::generator
