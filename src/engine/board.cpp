// Conversions between the grid and the engine's board.
#include "engine/board.h"

#include <algorithm>
#include <bit>

namespace tessarin::engine {

namespace {

// A given packed as kGivenCell * cell + value, the value below kGivenCell.
constexpr int kGivenCell = 16;

}  // namespace

// The masks are built whole from the grid rather than by placing givens one at a time: each
// given narrows only its own digit's words (the cells that are not its peers), and the other
// digits lose all the given cells at once at the end. The givens are first gathered into a list
// without a branch on each cell: where they fall is too random a branch to predict.
bool load_givens(const Grid& grid, BandBoard& board) {
    bool out_of_range = false;
    for (const auto& row : grid) {
        for (const int value : row) out_of_range |= static_cast<std::uint32_t>(value) > kMaxDigit;
    }
    if (out_of_range) return false;
    std::uint16_t givens[kCells];
    int count = 0;
    int at = 0;
    for (const auto& row : grid) {
        for (const int value : row) {
            givens[count] = static_cast<std::uint16_t>(kGivenCell * at + value);
            count += value != 0 ? 1 : 0;
            ++at;
        }
    }
    std::uint32_t allowed[kSide][kBands];
    for (std::uint32_t(&words)[kBands] : allowed) {
        for (std::uint32_t& word : words) word = kBandBits;
    }
    std::uint32_t given[kSide][kBands] = {};
    std::uint32_t any_given[kBands] = {};
    for (int i = 0; i < count; ++i) {
        const int cell = givens[i] / kGivenCell;
        const int digit = givens[i] % kGivenCell - 1;
        const int band = cell / kBandCells;
        const std::uint32_t bit = 1U << (cell - kBandCells * band);
        // A given of the same digit among its peers has already taken the cell away.
        if ((allowed[digit][band] & bit) == 0) return false;
        for (int b = 0; b < kBands; ++b)
            allowed[digit][b] &= kBoardTables.keep_after_place[cell][b];
        given[digit][band] |= bit;
        any_given[band] |= bit;
    }
    for (int b = 0; b < kBands; ++b) {
        for (int d = 0; d < kPaddedDigits; ++d) {
            board.candidates[b][d] = d < kSide ? allowed[d][b] & (~any_given[b] | given[d][b]) : 0;
        }
    }
    for (int b = 0; b < kBands; ++b) board.unsolved[b] = kBandBits & ~any_given[b];
    board.changed = kNineDigits;  // every word is examined once
    return true;
}

bool load_givens(const Grid& grid, const Candidates& candidates, BandBoard& board) {
    if (!load_givens(grid, board)) return false;
    for (int cell = 0; cell < kCells; ++cell) {
        if (at_cell(grid, cell) != 0) continue;
        // Digit index d is bit d of the board's sets, as digit d + 1 is of a DigitSet.
        exclude_digits(board, cell,
                       ~std::uint32_t{candidates[static_cast<std::size_t>(cell)]} & kNineDigits);
    }
    return true;
}

int digit_at(const BandBoard& board, int cell) {
    const int band = cell / kBandCells;
    const std::uint32_t bit = 1U << (cell % kBandCells);
    if ((board.unsolved[band] & bit) != 0) return -1;
    for (int d = 0; d < kSide; ++d) {
        if ((board.candidates[band][d] & bit) != 0) return d;
    }
    return -1;
}

// Row by row: a solved board has one cell of each digit in each row, so each digit's row bits
// name its column at once. A row bit missing (a board not solved) writes to a spare slot.
void write_grid(const BandBoard& board, Grid& grid) {
    for (int row = 0; row < kSide; ++row) {
        const int band = row / kBoxSide;
        const int shift = kSide * (row % kBoxSide);
        std::int32_t cells[kSide + 1] = {};
        for (int d = 0; d < kSide; ++d) {
            const std::uint32_t column = board.candidates[band][d] >> shift & kRowBits;
            cells[std::countr_zero(column | 1U << kSide)] = d + 1;
        }
        std::copy_n(cells, kSide, grid[static_cast<std::size_t>(row)].begin());
    }
}

}  // namespace tessarin::engine
