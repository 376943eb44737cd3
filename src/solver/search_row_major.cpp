// Depth-first search in row-major order, digits ascending: the first completion it reaches is
// the smallest one.
#include <cstdint>

#include "solver/search.h"

namespace tessarin {

// The grid doubles as the search's stack: an open cell holds the digit being tried there. Givens
// must lie in 0 to 9 and not clash, as neither is checked. On failure every open cell is back at
// 0.
bool fill_smallest_completion(Grid& grid) {
    std::uint16_t row_digits[kSide] = {};
    std::uint16_t column_digits[kSide] = {};
    std::uint16_t box_digits[kSide] = {};
    int open_cells[kCells];
    int open_count = 0;
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        const int value = grid[row][column];
        if (value == 0) {
            open_cells[open_count++] = cell;
            continue;
        }
        const auto bit = static_cast<std::uint16_t>(1U << value);
        row_digits[row] |= bit;
        column_digits[column] |= bit;
        box_digits[box_of(row, column)] |= bit;
    }
    int depth = 0;
    while (depth >= 0 && depth < open_count) {
        const int row = open_cells[depth] / kSide;
        const int column = open_cells[depth] % kSide;
        const int box = box_of(row, column);
        int value = grid[row][column];
        // A digit here means the search came back from a deeper cell: its bits must go before the
        // next digit is tried.
        if (value > 0) {
            const auto bit = static_cast<std::uint16_t>(~(1U << value));
            row_digits[row] &= bit;
            column_digits[column] &= bit;
            box_digits[box] &= bit;
        }
        const unsigned used = row_digits[row] | column_digits[column] | box_digits[box];
        // Goes on from the digit last tried: 0 on a first visit starts at 1, 4 on a return starts
        // at 5.
        do ++value;
        while (value <= kMaxDigit && (used & (1U << value)) != 0);
        if (value > kMaxDigit) {
            // Back to 0, so that the next visit starts at 1 and has no bits to take back.
            grid[row][column] = 0;
            --depth;
            continue;
        }
        grid[row][column] = value;
        const auto bit = static_cast<std::uint16_t>(1U << value);
        row_digits[row] |= bit;
        column_digits[column] |= bit;
        box_digits[box] |= bit;
        ++depth;
    }
    // Depth -1 means the first open cell ran out of digits; a grid with no open cell skips the
    // loop and gives true.
    return depth >= 0;
}

}  // namespace tessarin
