// Building the rater's state from a grid and the two ways it changes: a placement and a removal
// of candidates.
#include "rater/board.h"

namespace tessarin::rater {

namespace {

// Whether the unit still has the digit placed or a cell where it can go.
bool has_room(const Board& board, int unit, Mask bit) {
    for (const std::uint8_t cell : kTables.cells[unit]) {
        if ((board.candidates[cell] & bit) != 0 || board.value[cell] == lowest_digit(bit)) {
            return true;
        }
    }
    return false;
}

// Marks the board broken when one of the units loses its last place for one of the digits.
void check_units(Board& board, const std::array<int, 3>& units, Mask digits) {
    for (Mask rest = digits; rest != 0; rest &= static_cast<Mask>(rest - 1)) {
        const Mask bit = digit_bit(lowest_digit(rest));
        for (const int unit : units) {
            if (!has_room(board, unit, bit)) board.broken = true;
        }
    }
}

std::array<int, 3> units_of(int cell) {
    return {row_of(cell), kFirstColumnUnit + column_of(cell), kFirstBoxUnit + box_of_cell(cell)};
}

}  // namespace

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

Board board_from_grid(const Grid& puzzle, const Candidates& candidates) {
    Board board = board_from_grid(puzzle);
    for (int cell = 0; cell < kCells; ++cell) {
        if (board.value[static_cast<std::size_t>(cell)] != 0) continue;
        remove_candidates(
            board, cell,
            static_cast<Mask>(~candidates[static_cast<std::size_t>(cell)] & kAllDigits));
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
    // The units through the cell now hold the digit; the others that a peer belongs to may
    // have lost their last place for it.
    for (const std::uint8_t peer : kTables.peers[cell]) check_units(board, units_of(peer), bit);
}

void remove_candidates(Board& board, int cell, Mask digits) {
    const auto removed = static_cast<Mask>(board.candidates[cell] & digits);
    board.candidates[cell] &= static_cast<Mask>(~digits);
    if (board.value[cell] == 0 && board.candidates[cell] == 0) board.broken = true;
    check_units(board, units_of(cell), removed);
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
