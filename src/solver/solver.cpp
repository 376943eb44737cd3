// The solver's two phases: validation and marking of the givens, then the search.
#include "solver/solver.h"

#include <optional>

#include "engine/engine.h"
#include "text/dialogue.h"

namespace tessarin {

namespace {

// Scans the givens in row-major order, marking each in USER, and stops at the first one that
// repeats a digit of its row, column or box, or holds a value outside 0 to 9.
bool validate_and_mark(const Grid& grid) {
    clear_given_mask();
    DigitSet row_digits[kSide] = {};
    DigitSet column_digits[kSide] = {};
    DigitSet box_digits[kSide] = {};
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            const int value = grid[row][column];
            if (value == 0) continue;
            if (value < 0 || value > kMaxDigit) return false;
            const DigitSet bit = digit_bit(value);
            const int box = box_of(row, column);
            if (((row_digits[row] | column_digits[column] | box_digits[box]) & bit) != 0) {
                return false;
            }
            row_digits[row] |= bit;
            column_digits[column] |= bit;
            box_digits[box] |= bit;
            USER[row][column] = 1;
        }
    }
    return true;
}

}  // namespace

int solver(Grid& grid, std::ostream& out) {
    const std::optional<Grid> completion =
        validate_and_mark(grid) ? smallest_completion(grid) : std::nullopt;
    if (!completion) {
        out << '\n'
            << std::flush << text::kIncorrectGrid << '\n'
            << std::flush << '\n'
            << std::flush;
        return kRejected;
    }
    grid = *completion;
    return kSolved;
}

}  // namespace tessarin
