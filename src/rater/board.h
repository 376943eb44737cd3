// The rater's working state: the digits placed so far and the candidates left in every empty
// cell, with the unit tables that every technique walks.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "grid/grid.h"

namespace tessarin::rater {

// Bit d - 1 stands for digit d.
using Mask = std::uint16_t;
inline constexpr Mask kAllDigits = (1U << kSide) - 1;
constexpr Mask digit_bit(int digit) {
    return static_cast<Mask>(1U << (digit - 1));
}
constexpr int lowest_digit(Mask digits) {
    return std::countr_zero(digits) + 1;
}
// Read from a table: baseline x86-64 has no population count instruction, std::popcount
// there is a library call, and the forcing chains count candidates in their innermost loop.
struct DigitCounts {
    std::array<std::uint8_t, kAllDigits + 1> of{};

    constexpr DigitCounts() {
        for (std::size_t digits = 1; digits < of.size(); ++digits) {
            of[digits] = static_cast<std::uint8_t>(of[digits & (digits - 1)] + 1);
        }
    }
};
inline constexpr DigitCounts kDigitCounts;
constexpr int count_digits(Mask digits) {
    return kDigitCounts.of[digits & kAllDigits];
}

// Units are numbered rows 0-8, columns 9-17, boxes 18-26.
inline constexpr int kUnits = 3 * kSide;
inline constexpr int kFirstColumnUnit = kSide;
inline constexpr int kFirstBoxUnit = 2 * kSide;
inline constexpr int kPeerCount = 2 * (kSide - 1) + (kBoxSide - 1) * (kBoxSide - 1);

constexpr int row_of(int cell) {
    return cell / kSide;
}
constexpr int column_of(int cell) {
    return cell % kSide;
}
constexpr int box_of_cell(int cell) {
    return box_of(row_of(cell), column_of(cell));
}
constexpr int cell_at(int row, int column) {
    return row * kSide + column;
}
constexpr bool sees(int a, int b) {
    return a != b && (row_of(a) == row_of(b) || column_of(a) == column_of(b) ||
                      box_of_cell(a) == box_of_cell(b));
}

struct UnitTables {
    std::array<std::array<std::uint8_t, kSide>, kUnits> cells{};
    std::array<std::array<std::uint8_t, kPeerCount>, kCells> peers{};

    constexpr UnitTables() {
        for (int unit = 0; unit < kSide; ++unit) {
            for (int index = 0; index < kSide; ++index) {
                const int box_row = (unit / kBoxSide) * kBoxSide + index / kBoxSide;
                const int box_column = (unit % kBoxSide) * kBoxSide + index % kBoxSide;
                cells[unit][index] = static_cast<std::uint8_t>(cell_at(unit, index));
                cells[kFirstColumnUnit + unit][index] =
                    static_cast<std::uint8_t>(cell_at(index, unit));
                cells[kFirstBoxUnit + unit][index] =
                    static_cast<std::uint8_t>(cell_at(box_row, box_column));
            }
        }
        for (int cell = 0; cell < kCells; ++cell) {
            int count = 0;
            for (int other = 0; other < kCells; ++other) {
                if (sees(cell, other)) peers[cell][count++] = static_cast<std::uint8_t>(other);
            }
        }
    }
};
inline constexpr UnitTables kTables;

// Sets of cells as two words, cell 64 and on in the second.
using CellBits = std::array<std::uint64_t, 2>;

constexpr void add_cell(CellBits& bits, int cell) {
    bits[static_cast<std::size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
}

// The peers of each cell and the cells of each unit, as sets.
struct CellSets {
    std::array<CellBits, kCells> peers{};
    std::array<CellBits, kUnits> units{};

    constexpr CellSets() {
        for (int cell = 0; cell < kCells; ++cell) {
            for (const std::uint8_t peer : kTables.peers[cell]) add_cell(peers[cell], peer);
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            for (const std::uint8_t cell : kTables.cells[unit]) add_cell(units[unit], cell);
        }
    }
};
inline constexpr CellSets kCellSets;

struct Board {
    std::array<std::uint8_t, kCells> value{};  // 0 for an empty cell
    std::array<Mask, kCells> candidates{};     // always 0 for a filled cell
    // Set once the givens clash or a cell or unit runs out of room for some digit: the ladder
    // stops there, since nothing sound follows from a contradiction.
    bool broken = false;
    // Set only once the engine has shown the puzzle to have exactly one solution: the patterns
    // that rest on uniqueness are sound then and only then.
    bool one_solution = false;
};

// Every empty cell starts with all digits; each given removes itself from its peers.
Board board_from_grid(const Grid& puzzle);
// The same, then each empty cell keeps only its candidates of those given.
Board board_from_grid(const Grid& puzzle, const Candidates& candidates);

// Puts digit in cell and takes it out of the candidates of the cell's peers.
void place_digit(Board& board, int cell, int digit);

// Takes digits out of the candidates of an empty cell.
void remove_candidates(Board& board, int cell, Mask digits);

bool is_solved(const Board& board);

// The digits of the board as a grid, 0 for the cells still empty.
Grid grid_of(const Board& board);

}  // namespace tessarin::rater
