// A random full grid by a depth-first fill: the empty cell with the fewest digits left comes
// next, and its digits are tried in a freshly shuffled order, backing up on a dead end. The
// fill rarely backs up, so a grid takes microseconds; a search through the engine, one cell at
// a time, would have to prove many partial grids hopeless on the way.
#include <array>
#include <bit>
#include <cstdint>

#include "generator/generator.h"

namespace tessarin::generator {

namespace {

struct Fill {
    Grid grid{};
    std::array<DigitSet, kSide> row_used{};
    std::array<DigitSet, kSide> column_used{};
    std::array<DigitSet, kSide> box_used{};

    DigitSet open(int row, int column) const {
        return static_cast<DigitSet>(
            kNineDigits & ~(row_used[row] | column_used[column] | box_used[box_of(row, column)]));
    }
    // Writes digit into the cell, or with 0 empties it again, keeping the used digits in step.
    void put(int row, int column, int digit) {
        const int changed = digit != 0 ? digit : grid[row][column];
        const DigitSet bit = digit_bit(changed);
        grid[row][column] = digit;
        row_used[row] ^= bit;
        column_used[column] ^= bit;
        box_used[box_of(row, column)] ^= bit;
    }
};

bool fill_from(Fill& fill, Random& random) {
    int best_row = -1;
    int best_column = -1;
    int best_count = kSide + 1;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            if (fill.grid[row][column] != 0) continue;
            const int count = std::popcount(fill.open(row, column));
            if (count < best_count) {
                best_row = row;
                best_column = column;
                best_count = count;
            }
        }
    }
    if (best_row < 0) return true;
    std::array<int, kSide> digits{};
    int count = 0;
    for (DigitSet rest = fill.open(best_row, best_column); rest != 0; rest &= rest - 1) {
        digits[static_cast<std::size_t>(count++)] = std::countr_zero(rest) + 1;
    }
    const std::span<int> order{digits.data(), static_cast<std::size_t>(count)};
    random.shuffle(order);
    for (const int digit : order) {
        fill.put(best_row, best_column, digit);
        if (fill_from(fill, random)) return true;
        fill.put(best_row, best_column, 0);
    }
    return false;
}

}  // namespace

Grid random_full_grid(Random& random) {
    Fill fill;
    fill_from(fill, random);
    return fill.grid;
}

}  // namespace tessarin::generator
