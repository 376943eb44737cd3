// One representative of every class of equivalent puzzles: the copies that differ by a relabelling
// of the digits, swaps of rows inside a band or of columns inside a stack, swaps of bands or of
// stacks, and transposition all share it. The rater climbs the representative, so its choices
// among steps that apply are the same for every copy and the rating is the puzzle's own.
#pragma once

#include <array>
#include <cstdint>

#include "grid/grid.h"
#include "rater/board.h"

namespace tessarin::rater {

// How a copy maps onto its representative.
struct Transform {
    // The cell of the copy that each cell of the representative comes from.
    std::array<std::uint8_t, kCells> source{};
    // The digit of the representative that each digit of the copy becomes; index 0 unused.
    std::array<std::uint8_t, kSide + 1> digit_to{};
    // The inverse: the digit of the copy that each digit of the representative stands for.
    std::array<std::uint8_t, kSide + 1> digit_from{};
};

// The transform that takes the puzzle to the least of its copies read row by row (an empty
// cell above every digit, digits numbered in the order they first appear). The puzzle's givens
// must not clash (no digit twice in a row or column); the rater asks only for puzzles with one
// solution.
Transform canonical_transform(const Grid& puzzle);

// The transform that changes nothing.
Transform identity_transform();

// The copy of the grid the transform makes; cells holding 0 stay empty.
Grid transformed(const Grid& grid, const Transform& transform);

// Back from the representative to the copy: a cell, a unit, a set of digits, a grid.
int source_cell(const Transform& transform, int cell);
int source_unit(const Transform& transform, int unit);
Mask source_digits(const Transform& transform, Mask digits);
Grid source_grid(const Grid& representative, const Transform& transform);

}  // namespace tessarin::rater
