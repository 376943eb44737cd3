// The count's choice of branch: by open peers before any restart, by the failures learned
// after one.
#include "engine/branching.h"

#include <algorithm>

namespace tessarin::engine {

namespace {

// Bits 0, 9 and 18: one column of a band word.
constexpr std::uint32_t kColumnBits = kColumnSpread;

// Open cells among the peers of the band's bit: its row and box inside its own band, counted
// by rows, and its column in the other two bands (`above` and `below`), whose three-row
// counts are added side by side and then summed by one multiplication (each partial sum stays
// below 9 bits, so no carries mix).
int open_peers(std::uint32_t open, std::uint32_t above, std::uint32_t below, int bit) {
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
int choose_cell(const BandBoard& board, const std::uint32_t (&pairs)[kBands]) {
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

// The weight of a digit's two places in a unit, against a cell's FailureWeights::score: its
// unit's failures times the policy's halves. Weighed as heavily as three halves, places lead a
// search for a completion astray on puzzles with one completion; weighed as lightly as one,
// they are hardly chosen where cells branch around a refutation.
std::uint64_t place_score(std::uint64_t unit_weight, const SearchPolicy& policy) {
    return policy.place_weight_halves * unit_weight / 2 + 1;
}

// After a restart: the branch with the most failures learned for each way it leaves, so that
// the search goes where the refutations were. A cell weighs its own failures and those of its
// row, column and box (FailureWeights::score), for each candidate; a digit with two places
// left in a unit is a binary branch just as a two-candidate cell is, weighed by its unit
// (place_score). Places go where the refutations are when no cell there has few candidates,
// as in a band whose refutation lies in cells of four or five candidates. Ties go to the
// first cell, then to cells over places.
void choose_learned_branch(Frame& frame, const FailureWeights& weights,
                           const SearchPolicy& policy) {
    const BandBoard& board = frame.board;
    int best = -1;
    std::uint64_t best_score = 0;
    std::uint64_t best_count = 1;
    for (int band = 0; band < kBands; ++band) {
        // The candidates of every cell of the band at once, as a four-bit count whose bit i
        // is in plane[i]: nine digit words added bit by bit, rather than nine digits read
        // for each cell.
        std::uint32_t plane[4] = {};
        for (int d = 0; d < kSide; ++d) {
            std::uint32_t carry = board.candidates[band][d];
            for (std::uint32_t& bits : plane) {
                const std::uint32_t next = bits & carry;
                bits ^= carry;
                carry = next;
            }
        }
        // FailureWeights::score with the band's rows and boxes found once.
        const int rows = kBoxSide * band;
        const int boxes = 2 * kSide + kBoxSide * band;
        for (std::uint32_t rest = board.unsolved[band]; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            const int cell = kBandCells * band + bit;
            const std::uint64_t count = (plane[0] >> bit & 1U) | (plane[1] >> bit & 1U) << 1 |
                                        (plane[2] >> bit & 1U) << 2 | (plane[3] >> bit & 1U) << 3;
            const int column = kPeers.column[bit];
            const std::uint64_t score = weights.cell[cell] + weights.unit[rows + kPeers.row[bit]] +
                                        weights.unit[kSide + column] +
                                        weights.unit[boxes + column / kBoxSide] + 1;
            if (best < 0 || score * best_count > best_score * count) {
                best = cell;
                best_score = score;
                best_count = count;
            }
        }
    }
    // A place's score is its unit's: only the units whose weight could beat the best cell are
    // looked at (on the worst grids a few of the 27), which spares counting most places.
    constexpr std::uint64_t kPlaceWays = 2;
    std::uint32_t promising = 0;
    for (int unit = 0; policy.remedies.places && unit < 3 * kSide; ++unit) {
        if (place_score(weights.unit[unit], policy) * best_count > best_score * kPlaceWays) {
            promising |= 1U << unit;
        }
    }
    int best_unit = -1;
    int best_digit = -1;
    for (int d = 0; promising != 0 && d < kSide; ++d) {
        for (std::uint32_t rest = promising; rest != 0; rest &= rest - 1) {
            const int unit = std::countr_zero(rest);
            if (kPeers.bits[unit_cells(board, d, unit)] != kPlaceWays) continue;
            const std::uint64_t score = place_score(weights.unit[unit], policy);
            if (score * best_count > best_score * kPlaceWays) {
                best_unit = unit;
                best_digit = d;
                best_score = score;
                best_count = kPlaceWays;
            }
        }
    }
    frame.unit = static_cast<std::int8_t>(best_unit);
    if (best_unit < 0) {
        frame.cell = best;
        frame.digits = open_digits(board, best);
        return;
    }
    frame.cell = -1;
    frame.digit = static_cast<std::int8_t>(best_digit);
    frame.digits = unit_cells(board, best_digit, best_unit);
}

}  // namespace

void branch_on(Frame& frame, const std::uint32_t (&pairs)[kBands], const FailureWeights& weights,
               const SearchPolicy& policy) {
    if (weights.guides_branching) {
        choose_learned_branch(frame, weights, policy);
        return;
    }
    frame.cell = choose_cell(frame.board, pairs);
    frame.unit = -1;
    frame.digits = open_digits(frame.board, frame.cell);
}

}  // namespace tessarin::engine
