// The literal search: three occupancy tables indexed by digit - 1, a walk over the cells in
// row-major order trying digits in ascending order, stepping back over givens.
#include "reference/literal_solver.h"

#include "text/dialogue.h"

namespace tessarin::reference {

namespace {

int reject(std::ostream& out) {
    out << '\n' << std::flush << text::kIncorrectGrid << '\n' << std::flush << '\n' << std::flush;
    return -1;
}

}  // namespace

int literal_solver(Grid& grid, std::ostream& out, long long max_passes) {
    bool row_table[kSide][kSide] = {};          // [row][digit - 1]
    bool column_table[kSide][kSide] = {};       // [digit - 1][column]
    bool box_table[kBoxSide][kBoxSide][kSide] = {};  // [box row][box column][digit - 1]
    // USER is shared global state, and marks left from an earlier grid would make the walk skip
    // open cells.
    clear_given_mask();
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int d = grid[r][c];
            if (d == 0) continue;
            if (d < 0 || d > kMaxDigit) return reject(out);  // outside the tables: untouched
            if (row_table[r][d - 1] || column_table[d - 1][c] ||
                box_table[r / kBoxSide][c / kBoxSide][d - 1]) {
                return reject(out);
            }
            // The mark is what later tells a given from a digit the search wrote, since both sit
            // in the same grid.
            USER[r][c] = 1;
            row_table[r][d - 1] = column_table[d - 1][c] = box_table[r / kBoxSide][c / kBoxSide][d - 1] =
                true;
        }
    }
    int row = 0;
    int column = 0;
    long long passes = 0;
    while (row >= 0 && row < kSide) {
        // Passes over givens and steps back count too; on giving up, the grid keeps its partial
        // fill.
        if (++passes > max_passes) return kGaveUp;
        if (USER[row][column] != 0) {
            if (++column == kSide) column = 0, ++row;
            continue;
        }
        int& cell = grid[row][column];
        // A digit in an open cell means the walk has stepped back here: free it in all three
        // tables before trying a larger one.
        if (cell > 0) {
            row_table[row][cell - 1] = false;
            column_table[cell - 1][column] = false;
            box_table[row / kBoxSide][column / kBoxSide][cell - 1] = false;
        }
        // Resuming above the old digit means no choice is repeated: a cell holding 4 tries 5 next,
        // an empty one 1.
        int digit = cell + 1;
        while (digit <= kMaxDigit &&
               (row_table[row][digit - 1] || column_table[digit - 1][column] ||
                box_table[row / kBoxSide][column / kBoxSide][digit - 1])) {
            ++digit;
        }
        if (digit > kMaxDigit) {
            // Emptied so that the next visit going forward starts again from 1, and a rejected
            // grid ends with only its givens.
            cell = 0;
            // Givens must be passed here, because the main loop would move forward from one and
            // return to the same dead end. From row 3, column 0 the step goes to row 2, column 8;
            // before the first cell, row becomes -1 and is tested before USER is read.
            do {
                if (--column < 0) column = kSide - 1, --row;
            } while (row >= 0 && USER[row][column] != 0);
            continue;
        }
        cell = digit;
        row_table[row][digit - 1] = column_table[digit - 1][column] =
            box_table[row / kBoxSide][column / kBoxSide][digit - 1] = true;
        if (++column == kSide) column = 0, ++row;
    }
    // A negative row means every choice ran out; otherwise row reached kSide with all cells
    // filled.
    return row < 0 ? reject(out) : 0;
}

}  // namespace tessarin::reference
