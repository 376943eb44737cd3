// What the count branches on at each level of its stack: a two-candidate cell with the most
// open peers (else a cell with the fewest candidates) and, once the failure weights guide it
// after a restart, the cell or the digit's places in a unit where the refutations were.
#pragma once

#include <algorithm>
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

// Bits 0, 9 and 18: one column of a band word.
inline constexpr std::uint32_t kColumnBits = kColumnSpread;

// Open cells among the peers of the band's bit: its row and box inside its own band, counted
// by rows, and its column in the other two bands (`above` and `below`), whose three-row
// counts are added side by side and then summed by one multiplication (each partial sum stays
// below 9 bits, so no carries mix).
inline int open_peers(std::uint32_t open, std::uint32_t above, std::uint32_t below, int bit) {
    const int column = kPeers.column[bit];
    const std::uint32_t own = open & kPeers.in_band[bit];
    const int in_band = kPeers.bits[own & kRowBits] + kPeers.bits[own >> kSide & kRowBits] +
                        kPeers.bits[own >> (2 * kSide)];
    const std::uint32_t spread = (above >> column & kColumnBits) + (below >> column & kColumnBits);
    const auto in_column = static_cast<int>((spread * kColumnSpread) >> (2 * kSide) & 7U);
    return in_band + in_column;
}

// Of the open cells with two candidates (nearly always some after propagation), the one with
// the most open peers: either digit placed there reaches furthest, so the search below it is
// smaller than below the first such cell. With no such cell, an open cell with the fewest
// candidates.
inline int choose_cell(const BandBoard& board, const std::uint32_t (&pairs)[kBands]) {
    // The best cell as peers * kCellKeys + (kCellKeys - 1 - cell): the most peers, and of
    // those the first cell, is the largest key, taken without a branch.
    constexpr int kCellKeys = 128;
    int best_key = -1;
    for (int band = 0; band < kBands; ++band) {
        for (std::uint32_t rest = pairs[band]; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            const int peers = open_peers(board.unsolved[band], board.unsolved[(band + 1) % kBands],
                                         board.unsolved[(band + 2) % kBands], bit);
            const int key = peers * kCellKeys + (kCellKeys - 1 - (kBandCells * band + bit));
            best_key = std::max(best_key, key);
        }
    }
    int best = best_key < 0 ? -1 : kCellKeys - 1 - best_key % kCellKeys;
    if (best >= 0) return best;
    int fewest = kSide + 1;
    for (int band = 0; band < kBands; ++band) {
        for (std::uint32_t rest = board.unsolved[band]; rest != 0; rest &= rest - 1) {
            const int cell = kBandCells * band + std::countr_zero(rest);
            const std::uint32_t digits = open_digits(board, cell);
            const int count = kPeers.bits[digits];
            if (count < fewest) {
                best = cell;
                fewest = count;
            }
        }
    }
    return best;
}

// After a restart: the branch with the most failures learned for each way it leaves
// (branching.cpp).
void choose_learned_branch(Frame& frame, const FailureWeights& weights, const SearchPolicy& policy);

// Sets what the frame's open board branches on. `pairs`: the open cells with two candidates,
// by band, as propagation left them. kGuided: whether the weights guide branching, which the
// caller knows for a whole attempt.
template <bool kGuided>
inline void branch_on(Frame& frame, const std::uint32_t (&pairs)[kBands],
                      const FailureWeights& weights, const SearchPolicy& policy) {
    if constexpr (kGuided) {
        choose_learned_branch(frame, weights, policy);
    } else {
        frame.cell = choose_cell(frame.board, pairs);
        frame.unit = -1;
        frame.digits = open_digits(frame.board, frame.cell);
    }
}

}  // namespace tessarin::engine
