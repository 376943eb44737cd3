// The engine's board: one candidate bitmap for each digit and band, the tables that drive it,
// and placement (inline: it is the innermost step of every search).
//
// Layout. The grid is cut into three bands of three rows. For band b and digit index d (the
// digit d + 1), candidates[b][d] has one bit for each cell of the band where d + 1 may go:
//
//     bit   26 ........ 18 | 17 ......... 9 | 8 7 6 | 5 4 3 | 2 1 0
//           third row      | second row     | box 2 | box 1 | box 0   <- first row of the band
//
//     bit in band = 9 * (row % 3) + column        cell = 27 * band + bit in band
//
// so the bits of a band, low to high, are its cells in row-major order. A minirow is the three
// bits of one row inside one box, numbered 3 * (row % 3) + box % 3:
//
//     minirow   8 7 6 | 5 4 3 | 2 1 0        (third row | second row | first row)
//
// The nine words of a band sit side by side, padded to twelve with words that stay 0, so that
// they load as three vectors of four lanes (DigitLanes):
//
//     candidates[b]   digits 0 1 2 3 | digits 4 5 6 7 | digit 8, 0, 0, 0
//
// Taking a cell away from every digit, or counting how many digits a band's cells still have,
// is then a few operations on whole vectors; one digit's three bands are read word by word.
// A column fold packs, for one digit, the columns it may still use in each band: bit
// 9 * band + column; propagation works it out from the words as it goes. unsolved[b] has the
// band layout and marks the cells that hold no digit yet. A placed digit keeps its own bit and
// loses every peer of the cell; other digits lose the cell. The whole board is 160 bytes,
// copied once for each level of the search.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "grid/grid.h"

namespace tessarin::engine {

inline constexpr int kBands = kSide / kBoxSide;
inline constexpr int kBandCells = kCells / kBands;
inline constexpr int kMinirows = kBoxSide * kBoxSide;
inline constexpr std::uint32_t kRowBits = (1U << kSide) - 1;
inline constexpr std::uint32_t kBandBits = (1U << kBandCells) - 1;
inline constexpr std::uint32_t kMinirowBits = (1U << kBoxSide) - 1;
inline constexpr std::uint32_t kColumnSpread = 1U | 1U << kSide | 1U << (2 * kSide);  // x9 rows
inline constexpr int kPatterns = 1 << kSide;  // every subset of nine bits (a row, or minirows)

// The nine cells of box k (0 to 2) of a band word: three bits in each of its rows.
constexpr std::uint32_t box_cells(int k) {
    return (kMinirowBits * kColumnSpread) << (kBoxSide * k);
}

// The band words of four digits, one a lane. The compiler's vector extension gives plain
// vector code on every target (SSE2 on baseline x86-64) with no intrinsics.
using DigitLanes = std::uint32_t __attribute__((vector_size(16)));
inline constexpr int kLanes = 4;
inline constexpr int kLaneGroups = 3;  // groups of four digits in a band
inline constexpr int kPaddedDigits = kLanes * kLaneGroups;

struct BandBoard {
    alignas(sizeof(DigitLanes)) std::uint32_t candidates[kBands][kPaddedDigits];
    std::uint32_t unsolved[kBands];
    // Digits whose words changed since propagation last examined them, a set of digits as
    // grid.h has it (bit d for digit index d). Settling a
    // digit narrows all three of its bands, so which band changed is not kept.
    std::uint32_t changed;
};
static_assert(sizeof(BandBoard) == 160, "the layout drawn above");

struct BoardTables {
    // Bits a digit keeps in each band once placed in a cell: all but the cell's peers.
    std::uint32_t keep_after_place[kCells][kBands];
    // For a set of minirows a digit may still use in a band, box by box (bit 3 * box + row
    // of the band: the order minirow_pattern gathers them in), the cells of the minirows that
    // some way of putting it once in each row and once in each box of the band uses: 0 when
    // there is none.
    std::uint32_t band_keep[kPatterns];
    // The same for a stack, with bands for rows and columns for boxes: for the columns a
    // digit may still use, as bits 3 * band + column of the stack, the columns some way
    // through the stack uses, spread out to a column fold's layout (9 * band + column, for
    // the stack's first column at 0): 0 when the digit has no way through the stack. One
    // lookup where two would wait on each other.
    std::uint32_t stack_keep[kPatterns];

    constexpr BoardTables() : keep_after_place{}, band_keep{}, stack_keep{} {
        for (int cell = 0; cell < kCells; ++cell) {
            const int row = cell / kSide;
            const int column = cell % kSide;
            for (int other = 0; other < kCells; ++other) {
                const int other_row = other / kSide;
                const int other_column = other % kSide;
                const bool peer =
                    other != cell && (other_row == row || other_column == column ||
                                      box_of(other_row, other_column) == box_of(row, column));
                if (!peer) keep_after_place[cell][other / kBandCells] |= 1U << (other % kBandCells);
            }
        }
        for (int pattern = 0; pattern < kPatterns; ++pattern) {
            const auto bits = static_cast<std::uint32_t>(pattern);
            // The six ways to give each row of the band its own box; allowed gathers the
            // minirows of those that the pattern leaves open.
            const int ways[6][kBoxSide] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                           {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            std::uint32_t allowed = 0;
            for (const auto& way : ways) {  // cppcheck-suppress constVariable
                std::uint32_t used = 0;
                for (int row = 0; row < kBoxSide; ++row) used |= 1U << (kBoxSide * row + way[row]);
                if ((bits & used) == used) allowed |= used;
            }
            // The band's table is read with the same minirows gathered box by box.
            int by_box = 0;
            for (int minirow = 0; minirow < kMinirows; ++minirow) {
                const int row = minirow / kBoxSide;
                const int box = minirow % kBoxSide;
                if ((bits >> minirow & 1U) != 0) by_box |= 1 << (kBoxSide * box + row);
            }
            for (int minirow = 0; minirow < kMinirows; ++minirow) {
                const int row = minirow / kBoxSide;
                const int box = minirow % kBoxSide;
                if ((allowed >> minirow & 1U) != 0) {
                    band_keep[by_box] |= kMinirowBits << (kSide * row + kBoxSide * box);
                    stack_keep[pattern] |= 1U << (kSide * row + box);
                }
            }
        }
    }
};

inline constexpr BoardTables kBoardTables{};

// The column fold of one band word: bit c when the word has a cell in column c.
inline std::uint32_t fold_columns(std::uint32_t word) {
    return (word | word >> kSide | word >> (2 * kSide)) & kRowBits;
}

// The digits' words of a band, four at a time.
inline DigitLanes load_lanes(const BandBoard& board, int band, int group) {
    DigitLanes lanes;
    std::memcpy(&lanes, &board.candidates[band][static_cast<std::size_t>(group) * kLanes],
                sizeof lanes);
    return lanes;
}

inline void store_lanes(BandBoard& board, int band, int group, DigitLanes lanes) {
    std::memcpy(&board.candidates[band][static_cast<std::size_t>(group) * kLanes], &lanes,
                sizeof lanes);
}

// The bit of each digit in its lane of each group: lane test results masked by these and
// OR-ed across the lanes give a set of digits.
inline constexpr DigitLanes kLaneDigits[kLaneGroups] = {
    {1U << 0, 1U << 1, 1U << 2, 1U << 3},
    {1U << 4, 1U << 5, 1U << 6, 1U << 7},
    {1U << 8, 0, 0, 0},
};

// The four lanes OR-ed together.
inline std::uint32_t or_lanes(DigitLanes lanes) {
    lanes |= __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1);
    lanes |= __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2);
    return lanes[0];
}

// All ones in the lanes with exactly two bits: the lowest cleared once leaves some, twice none.
inline DigitLanes two_bits(DigitLanes lanes) {
    const DigitLanes one = {1U, 1U, 1U, 1U};
    const DigitLanes past_first = lanes & (lanes - one);
    const DigitLanes past_second = past_first & (past_first - one);
    return reinterpret_cast<DigitLanes>(past_second == 0) &
           ~reinterpret_cast<DigitLanes>(past_first == 0);
}

// The digit indexes with a candidate among the cells `bits` of the band, as a set of digits:
// the cells tested in four digits' words at once, rather than nine digits read one by one.
inline std::uint32_t digits_in(const BandBoard& board, int band, std::uint32_t bits) {
    const DigitLanes mask = {bits, bits, bits, bits};
    DigitLanes hit = {};
    for (int group = 0; group < kLaneGroups; ++group) {
        // Testing for equality and inverting is one instruction fewer than for inequality.
        const auto missed = (load_lanes(board, band, group) & mask) == 0;
        hit |= ~reinterpret_cast<DigitLanes>(missed) & kLaneDigits[group];
    }
    return or_lanes(hit);
}

// Takes the cells `bits` of the band away from every digit; returns the digits that had any.
inline std::uint32_t clear_from_band(BandBoard& board, int band, std::uint32_t bits) {
    const DigitLanes mask = {bits, bits, bits, bits};
    DigitLanes hit = {};
    for (int group = 0; group < kLaneGroups; ++group) {
        const DigitLanes words = load_lanes(board, band, group);
        // All ones in the lanes of the digits that had none of the cells. Testing for equality
        // and inverting is one instruction fewer than testing for inequality.
        const auto missed = (words & mask) == 0;
        hit |= ~reinterpret_cast<DigitLanes>(missed) & kLaneDigits[group];
        store_lanes(board, band, group, words & ~mask);
    }
    return or_lanes(hit);
}

// The same for cells of all three bands at once: the lanes of one group hold the same digits
// in every band, so what each group's digits had is gathered over the bands first and turned
// into a set of digits once.
inline std::uint32_t clear_from_bands(BandBoard& board, const std::uint32_t (&bits)[kBands]) {
    DigitLanes hit = {};
    for (int group = 0; group < kLaneGroups; ++group) {
        DigitLanes had = {};
        for (int band = 0; band < kBands; ++band) {
            const DigitLanes mask = {bits[band], bits[band], bits[band], bits[band]};
            const DigitLanes words = load_lanes(board, band, group);
            had |= words & mask;
            store_lanes(board, band, group, words & ~mask);
        }
        hit |= ~reinterpret_cast<DigitLanes>(had == 0) & kLaneDigits[group];
    }
    return or_lanes(hit);
}

// Puts the digit index in the cell; the caller has checked that the digit is still a
// candidate there.
inline void place(BandBoard& board, int cell, int digit) {
    const int band = cell / kBandCells;
    const std::uint32_t bit = 1U << (cell % kBandCells);
    for (int b = 0; b < kBands; ++b)
        board.candidates[b][digit] &= kBoardTables.keep_after_place[cell][b];
    // Every digit loses the cell, the placed one too, which then gets it back.
    board.changed |= clear_from_band(board, band, bit) | 1U << digit;
    board.candidates[band][digit] |= bit;
    board.unsolved[band] &= ~bit;
}

// Takes the set of digits `digits` (bit d for digit index d) away from an open cell.
inline void exclude_digits(BandBoard& board, int cell, std::uint32_t digits) {
    const int band = cell / kBandCells;
    const std::uint32_t bit = 1U << (cell % kBandCells);
    for (; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        board.candidates[band][d] &= ~bit;
        board.changed |= 1U << d;
    }
}

// The digit indexes still open in a cell, as a set of digits.
inline std::uint32_t open_digits(const BandBoard& board, int cell) {
    return digits_in(board, cell / kBandCells, 1U << (cell % kBandCells));
}

// The open cells of the digit index in the unit as nine bits: rows 0 to 8, columns 9 to 17,
// boxes 18 to 26, cells in row-major order within each.
inline std::uint32_t unit_cells(const BandBoard& board, int digit, int unit) {
    if (unit < kSide) {
        const int band = unit / kBoxSide;
        const std::uint32_t word = board.candidates[band][digit] & board.unsolved[band];
        return word >> (kSide * (unit % kBoxSide)) & kRowBits;
    }
    if (unit < 2 * kSide) {
        const int column = unit - kSide;
        std::uint32_t cells = 0;
        for (int band = 0; band < kBands; ++band) {
            const std::uint32_t word =
                (board.candidates[band][digit] & board.unsolved[band]) >> column;
            cells |= ((word & 1U) | (word >> (kSide - 1) & 2U) | (word >> (2 * kSide - 2) & 4U))
                     << (kBoxSide * band);
        }
        return cells;
    }
    const int box = unit - 2 * kSide;
    const int band = box / kBoxSide;
    const std::uint32_t word =
        (board.candidates[band][digit] & board.unsolved[band]) >> (kBoxSide * (box % kBoxSide));
    return (word & kMinirowBits) | (word >> (kSide - kBoxSide) & kMinirowBits << kBoxSide) |
           (word >> (2 * kSide - 2 * kBoxSide) & kMinirowBits << (2 * kBoxSide));
}

inline bool is_complete(const BandBoard& board) {
    return (board.unsolved[0] | board.unsolved[1] | board.unsolved[2]) == 0;
}

// How many cells of the board are still open.
inline int open_cells(const BandBoard& board) {
    return std::popcount(board.unsolved[0]) + std::popcount(board.unsolved[1]) +
           std::popcount(board.unsolved[2]);
}

// A board with every digit open in every cell, then the grid's givens placed. False when a
// cell holds a value outside 0 to 9 or two givens clash.
bool load_givens(const Grid& grid, BandBoard& board);
// The same, then each empty cell narrowed to its candidates.
bool load_givens(const Grid& grid, const Candidates& candidates, BandBoard& board);

// The digit index in the cell, or -1 when the cell is not solved.
int digit_at(const BandBoard& board, int cell);

// Writes every cell of a solved board to the grid as digits 1 to 9.
void write_grid(const BandBoard& board, Grid& grid);

}  // namespace tessarin::engine
