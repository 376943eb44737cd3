// The count's choice of branch: by open peers before any restart, by the failures learned
// after one.
#include "engine/branching.h"

#include <algorithm>

namespace tessarin::engine {

namespace {

// The weight of a digit's two places in a unit, against a cell's FailureWeights::score: its
// unit's failures times the policy's halves (three). Weighed three times, places lead a search
// for a completion astray on puzzles with one completion; weighed once, they are hardly chosen
// where cells branch around a refutation.
std::uint64_t place_score(std::uint64_t unit_weight, const SearchPolicy& policy) {
    return policy.place_weight_halves * unit_weight / 2 + 1;
}

}  // namespace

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
        for (std::uint32_t rest = board.unsolved[band]; rest != 0; rest &= rest - 1) {
            const int bit = std::countr_zero(rest);
            const int cell = kBandCells * band + bit;
            const std::uint64_t count = (plane[0] >> bit & 1U) | (plane[1] >> bit & 1U) << 1 |
                                        (plane[2] >> bit & 1U) << 2 | (plane[3] >> bit & 1U) << 3;
            // The first cell always wins over none (every score is above 0); later ones win
            // only with more failures for each candidate, so ties go to the first. Selects
            // rather than branches, where which cell wins is too random to predict.
            const std::uint64_t score = weights.scores[cell] + 1;
            const bool better = score * best_count > best_score * count;
            best = better ? cell : best;
            best_score = better ? score : best_score;
            best_count = better ? count : best_count;
        }
    }
    // A place's score is its unit's: only the units whose weight could beat the best cell are
    // looked at (on the worst grids a few of the 27), which spares counting most places.
    constexpr std::uint64_t kPlaceWays = 2;
    // place_score(w) * best_count > best_score * kPlaceWays holds just where place_score(w),
    // a whole number, exceeds the quotient q of the right side by best_count: where
    // halves * w / 2 rounded down reaches q, that is where halves * w reaches 2q.
    std::uint32_t promising = 0;
    if (policy.remedies.places && best_count > 0) {
        const std::uint64_t reach = 2 * (best_score * kPlaceWays / best_count);
        for (int unit = 0; unit < 3 * kSide; ++unit) {
            promising |=
                static_cast<std::uint32_t>(policy.place_weight_halves * weights.unit[unit] >= reach)
                << unit;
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

}  // namespace tessarin::engine
