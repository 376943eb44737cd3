// Wings. XY-Wing: a pivot with candidates {x, y} sees a pincer {x, z} and a pincer {y, z};
// whichever digit the pivot takes, one pincer is z, so a cell seeing both pincers cannot be z.
// XYZ-Wing: the pivot is {x, y, z} and the pincers {x, z} and {y, z}; one of the three is z, so
// a cell seeing all three cannot be z.
// W-Wing: two cells {x, y} apart and a unit where x has two places, one seen by each cell;
// one of those places holds x, so one of the cells is not x but y, and a cell seeing both
// cannot be y.
#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

Mask candidates_of(const Board& board, int cell) {
    return board.candidates[static_cast<std::size_t>(cell)];
}

// Removes digit from every cell that sees each of the given cells.
template <typename... Cells>
bool remove_seen_by_all(const Board& board, Step& step, int digit, Cells... cells) {
    const Mask bit = digit_bit(digit);
    for (int other = 0; other < kCells; ++other) {
        if ((board.candidates[other] & bit) != 0 && (sees(other, cells) && ...)) {
            step.removals.push_back({other, bit});
        }
    }
    return !step.removals.empty();
}

// Tries every pair of bivalue peers of the pivot that share exactly one digit z; on_pair(first,
// second, z) checks the pivot's side of the pattern and ends the search by returning true.
template <typename OnPair>
bool for_each_pincer_pair(const Board& board, int pivot, OnPair on_pair) {
    const auto& peers = kTables.peers[pivot];
    for (std::size_t i = 0; i < peers.size(); ++i) {
        const int first = peers[i];
        if (count_digits(board.candidates[first]) != 2) continue;
        for (std::size_t j = i + 1; j < peers.size(); ++j) {
            const int second = peers[j];
            if (count_digits(board.candidates[second]) != 2) continue;
            const auto shared =
                static_cast<Mask>(board.candidates[first] & board.candidates[second]);
            if (count_digits(shared) != 1) continue;
            if (on_pair(first, second, lowest_digit(shared))) return true;
        }
    }
    return false;
}

}  // namespace

bool find_xy_wing(const Board& board, Step& step) {
    step.technique = Technique::kXYWing;
    for (int pivot = 0; pivot < kCells; ++pivot) {
        const Mask xy = board.candidates[pivot];
        if (count_digits(xy) != 2) continue;
        const bool found = for_each_pincer_pair(board, pivot, [&](int first, int second, int z) {
            const Mask z_bit = digit_bit(z);
            // Each pincer holds one pivot digit besides z, and the two hold different ones.
            const auto first_rest = static_cast<Mask>(board.candidates[first] & ~z_bit);
            const auto second_rest = static_cast<Mask>(board.candidates[second] & ~z_bit);
            if ((xy & z_bit) != 0 || (first_rest | second_rest) != xy) return false;
            if (!remove_seen_by_all(board, step, z, first, second)) return false;
            step.uses = {{pivot, xy},
                         {first, candidates_of(board, first)},
                         {second, candidates_of(board, second)}};
            return true;
        });
        if (found) return true;
    }
    return false;
}

bool find_xyz_wing(const Board& board, Step& step) {
    step.technique = Technique::kXYZWing;
    for (int pivot = 0; pivot < kCells; ++pivot) {
        const Mask xyz = board.candidates[pivot];
        if (count_digits(xyz) != 3) continue;
        const bool found = for_each_pincer_pair(board, pivot, [&](int first, int second, int z) {
            const auto both = static_cast<Mask>(board.candidates[first] | board.candidates[second]);
            if (both != xyz) return false;
            if (!remove_seen_by_all(board, step, z, pivot, first, second)) return false;
            step.uses = {{pivot, xyz},
                         {first, candidates_of(board, first)},
                         {second, candidates_of(board, second)}};
            return true;
        });
        if (found) return true;
    }
    return false;
}

bool find_w_wing(const Board& board, Step& step) {
    step.technique = Technique::kWWing;
    for (int first = 0; first < kCells; ++first) {
        const Mask pair = board.candidates[first];
        if (count_digits(pair) != 2) continue;
        for (int second = first + 1; second < kCells; ++second) {
            if (board.candidates[second] != pair || sees(first, second)) continue;
            for (const int x :
                 {lowest_digit(pair), lowest_digit(static_cast<Mask>(pair & (pair - 1)))}) {
                const Mask x_bit = digit_bit(x);
                const int y = lowest_digit(static_cast<Mask>(pair & ~x_bit));
                for (int unit = 0; unit < kUnits; ++unit) {
                    int places[2] = {-1, -1};
                    int count = 0;
                    for (const std::uint8_t cell : kTables.cells[unit]) {
                        if ((board.candidates[cell] & x_bit) == 0) continue;
                        if (count < 2) places[count] = cell;
                        ++count;
                    }
                    if (count != 2) continue;
                    for (const int near_first : {0, 1}) {
                        const int a = places[near_first];
                        const int b = places[1 - near_first];
                        if (a == first || a == second || b == first || b == second) continue;
                        if (!sees(a, first) || !sees(b, second)) continue;
                        if (!remove_seen_by_all(board, step, y, first, second)) continue;
                        step.uses = {{first, pair}, {second, pair}, {a, x_bit}, {b, x_bit}};
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

}  // namespace tessarin::rater
