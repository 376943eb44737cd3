// What the count branches on at each level of its stack: a two-candidate cell with the most
// open peers (else a cell with the fewest candidates) and, once the failure weights guide it
// after a restart, the cell or the digit's places in a unit where the refutations were.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/board.h"
#include "engine/failure_weights.h"
#include "engine/policy.h"

namespace tessarin::engine {

// One level of the search's stack: a board and what it branches on, a cell, each child
// placing one of its digits, or (after a restart) a place branch, each child placing one digit
// in one of the places it has left in a unit.
struct Frame {
    BandBoard board;
    int cell;  // the cell branched on; -1 for a place branch
    // The choices not tried yet, one bit each: the cell's digit indexes, or for a place branch
    // the positions in the unit (unit_cell) of the digit's places.
    std::uint32_t digits;
    // A place branch's row (0 to 8), column (9 to 17) or box (18 to 26), and its digit index:
    // bytes, which fit in the padding after the board's bookkeeping.
    std::int8_t unit = -1;
    std::int8_t digit = -1;
    // The board is a completion not counted yet.
    bool uncounted = false;
};

// The cell at a position (0 to 8) of a unit: a row's and a column's in order, a box's in
// row-major order, as unit_cells (board.h) numbers them.
constexpr int unit_cell(int unit, int position) {
    if (unit < kSide) return kSide * unit + position;
    if (unit < 2 * kSide) return kSide * position + (unit - kSide);
    const int box = unit - 2 * kSide;
    return kSide * (kBoxSide * (box / kBoxSide) + position / kBoxSide) +
           kBoxSide * (box % kBoxSide) + position % kBoxSide;
}

// Counts of open peers, read from tables: baseline x86-64 has no population count
// instruction, and std::popcount there becomes a library call.
struct PeerTables {
    // For each bit of a band, its peers inside that band: the rest of its row and of its box.
    std::uint32_t in_band[kBandCells];
    // The column of each bit of a band, and its row inside the band.
    std::uint8_t column[kBandCells];
    std::uint8_t row[kBandCells];
    // Bits set in each row of nine bits.
    std::uint8_t bits[kPatterns];

    constexpr PeerTables() : in_band{}, column{}, row{}, bits{} {
        for (int bit = 0; bit < kBandCells; ++bit) {
            for (int other = 0; other < kBandCells; ++other) {
                const bool same_row = other / kSide == bit / kSide;
                const bool same_box = other % kSide / kBoxSide == bit % kSide / kBoxSide;
                if (other != bit && (same_row || same_box)) in_band[bit] |= 1U << other;
            }
            column[bit] = static_cast<std::uint8_t>(bit % kSide);
            row[bit] = static_cast<std::uint8_t>(bit / kSide);
        }
        for (int pattern = 1; pattern < kPatterns; ++pattern) {
            bits[pattern] = static_cast<std::uint8_t>(bits[pattern >> 1] + (pattern & 1));
        }
    }
};

inline constexpr PeerTables kPeers{};

// A choice of a frame (a bit of its digits) as the cell and the digit index it places.
struct Placement {
    int cell;
    int digit;
};

inline Placement placement_of(const Frame& frame, int choice) {
    if (frame.unit < 0) [[likely]]
        return {frame.cell, choice};
    return {unit_cell(frame.unit, choice), frame.digit};
}

// Of the two digits of a cell, the one with more cells left in the cell's band (the smaller
// digit when both have as many): tried first, it is the likelier to be the digit the cell
// holds in a completion, so a count that stops at its first completion meets one sooner, and
// a count to two meets its second sooner on grids with several; on one with fewer completions
// than its limit it visits the same tree either way.
inline int wider_digit(const BandBoard& board, int cell, std::uint32_t digits) {
    const int low = std::countr_zero(digits);
    const int high = std::countr_zero(digits & (digits - 1));
    const auto cells = [&board, band = cell / kBandCells](int digit) {
        const std::uint32_t word = board.candidates[band][digit];
        return kPeers.bits[word & kRowBits] + kPeers.bits[word >> kSide & kRowBits] +
               kPeers.bits[word >> (2 * kSide)];
    };
    return cells(high) > cells(low) ? high : low;
}

// Sets what the frame's open board branches on. `pairs`: the open cells with two candidates,
// by band, as propagation left them.
void branch_on(Frame& frame, const std::uint32_t (&pairs)[kBands], const FailureWeights& weights,
               const SearchPolicy& policy);

}  // namespace tessarin::engine
