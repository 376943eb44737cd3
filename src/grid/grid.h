// The grid every mode works on, and the program-wide given-cell mask USER.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tessarin {

inline constexpr int kSide = 9;               // rows, columns and digits of the puzzle
inline constexpr int kBoxSide = 3;            // rows and columns of one box
inline constexpr int kCells = kSide * kSide;  // cells of a grid
inline constexpr int kMaxDigit = kSide;       // digits run from 1 to 9; 0 is an empty cell

// A set of digits, wherever Tessarin keeps one: bit d - 1 stands for digit d, so the nine
// digits are the low nine bits. The engine numbers digits 0 to 8 (a digit index, d - 1), and
// its sets use the same bits; modules that keep sets in wider words keep the same bits too.
using DigitSet = std::uint16_t;
inline constexpr DigitSet kNineDigits = (1U << kSide) - 1;
constexpr DigitSet digit_bit(int digit) {
    return static_cast<DigitSet>(1U << (digit - 1));
}

// Row-major: grid[row][column], rows and columns 0 to 8 inside, 1 to 9 on screen.
using Grid = std::array<std::array<std::int32_t, kSide>, kSide>;

// The digits each cell may still hold, cells in row-major order: what a puzzle written with
// its candidates (a pencil-mark grid) adds to its givens.
using Candidates = std::array<DigitSet, kCells>;

// The value of a cell, cells numbered 0 to 80 in row-major order.
constexpr std::int32_t& at_cell(Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}
constexpr std::int32_t at_cell(const Grid& grid, int cell) {
    return grid[static_cast<std::size_t>(cell / kSide)][static_cast<std::size_t>(cell % kSide)];
}

// One flag a cell: set for a given cell (a clue) of the grid last solved or loaded.
using GivenMask = std::array<std::array<std::uint8_t, kSide>, kSide>;

// The given-cell mask of the whole program: rebuilt by the solver on every call and by the
// game when it loads a puzzle; read by the display and by the game's move check.
extern GivenMask USER;

constexpr int box_of(int row, int column) {
    return (row / kBoxSide) * kBoxSide + column / kBoxSide;
}

void clear_given_mask();

// Appends the 81 cells in row-major order as the digits '0' to '9': the form of puzzle files,
// saved games and the tools' lines.
void append_digits(const Grid& grid, std::string& text);
std::string digits_of(const Grid& grid);

}  // namespace tessarin
