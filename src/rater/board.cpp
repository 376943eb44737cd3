// Building the rater's state from a grid and the two ways it changes: a placement and a removal
// of candidates.
#include "rater/board.h"

namespace tessarin::rater {

Board board_from_grid(const Grid& puzzle) {
    Board board;
    board.candidates.fill(kAllDigits);
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = puzzle[row_of(cell)][column_of(cell)];
        if (digit == 0) continue;
        if (digit < 1 || digit > kMaxDigit || (board.candidates[cell] & digit_bit(digit)) == 0) {
            board.broken = true;
            continue;
        }
        place_digit(board, cell, digit);
    }
    return board;
}

void place_digit(Board& board, int cell, int digit) {
    const Mask bit = digit_bit(digit);
    board.value[cell] = static_cast<std::uint8_t>(digit);
    board.candidates[cell] = 0;
    for (const std::uint8_t peer : kTables.peers[cell]) {
        if (board.value[peer] != 0) {
            if (board.value[peer] == digit) board.broken = true;
            continue;
        }
        board.candidates[peer] &= static_cast<Mask>(~bit);
        if (board.candidates[peer] == 0) board.broken = true;
    }
}

void remove_candidates(Board& board, int cell, Mask digits) {
    board.candidates[cell] &= static_cast<Mask>(~digits);
    if (board.value[cell] == 0 && board.candidates[cell] == 0) board.broken = true;
}

bool is_solved(const Board& board) {
    for (const std::uint8_t digit : board.value) {
        if (digit == 0) return false;
    }
    return !board.broken;
}

Grid grid_of(const Board& board) {
    Grid grid{};
    for (int cell = 0; cell < kCells; ++cell) {
        grid[row_of(cell)][column_of(cell)] = board.value[cell];
    }
    return grid;
}

}  // namespace tessarin::rater
