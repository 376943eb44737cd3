// Conversions between the grid and the engine's board.
#include "solver/board.h"

#include <bit>

namespace tessarin::engine {

bool load_givens(const Grid& grid, Board& board) {
    for (std::uint32_t(&words)[kBands] : board.candidates) {
        for (std::uint32_t& word : words) word = kBandBits;
    }
    for (std::uint32_t& word : board.unsolved) word = kBandBits;
    for (std::uint32_t& fold : board.columns) fold = kAllColumns;
    board.changed = kAllWords;  // every word is examined once
    for (int cell = 0; cell < kCells; ++cell) {
        const int value = grid[cell / kSide][cell % kSide];
        if (value == 0) continue;
        // The range test comes first so that value - 1 stays within 0 to 8. A given that clashes
        // with an earlier one has lost its candidate by now; the board is then left half loaded.
        if (value < 0 || value > kMaxDigit || !has_candidate(board, cell, value - 1)) return false;
        place(board, cell, value - 1);
    }
    return true;
}

int digit_at(const Board& board, int cell) {
    const int band = cell / kBandCells;
    // Cell 30, for example, is bit 3 of band 1.
    const std::uint32_t bit = 1U << (cell % kBandCells);
    // An open cell can still have several candidates, and the loop below would return the lowest
    // as if it were settled.
    if ((board.unsolved[band] & bit) != 0) return -1;
    for (int d = 0; d < kSide; ++d) {
        if ((board.candidates[d][band] & bit) != 0) return d;
    }
    return -1;
}

void write_grid(const Board& board, Grid& grid) {
    for (int d = 0; d < kSide; ++d) {
        for (int b = 0; b < kBands; ++b) {
            // Each round clears the lowest set bit. A cell with several candidates ends up with
            // its highest digit, and one with none keeps what the grid held.
            for (std::uint32_t rest = board.candidates[d][b]; rest != 0; rest &= rest - 1) {
                const int cell = kBandCells * b + std::countr_zero(rest);
                grid[cell / kSide][cell % kSide] = d + 1;
            }
        }
    }
}

}  // namespace tessarin::engine
