// Wings. XY-Wing: a pivot with candidates {x, y} sees a pincer {x, z} and a pincer {y, z};
// whichever digit the pivot takes, one pincer is z, so a cell seeing both pincers cannot be z.
// XYZ-Wing: the pivot is {x, y, z} and the pincers {x, z} and {y, z}; one of the three is z, so
// a cell seeing all three cannot be z.
// W-Wing: two cells {x, y} apart and a unit where x has two places, one seen by each cell;
// one of those places holds x, so one of the cells is not x but y, and a cell seeing both
// cannot be y.
#include <array>
#include <bit>
#include <cstdint>

#include "rater/techniques.h"

namespace tessarin::rater {

namespace {

Mask candidates_of(const Board& board, int cell) {
    return board.candidates[static_cast<std::size_t>(cell)];
}

// Removes digit from every cell that sees each of the given cells, in cell order.
template <typename... Cells>
bool remove_seen_by_all(const Board& board, Step& step, int digit, Cells... cells) {
    const Mask bit = digit_bit(digit);
    CellBits seeing_all{~std::uint64_t{0}, ~std::uint64_t{0}};
    for (const int cell : {cells...}) {
        const CellBits& peers = kCellSets.peers[static_cast<std::size_t>(cell)];
        seeing_all[0] &= peers[0];
        seeing_all[1] &= peers[1];
    }
    for (std::size_t word = 0; word < seeing_all.size(); ++word) {
        for (std::uint64_t rest = seeing_all[word]; rest != 0; rest &= rest - 1) {
            const auto other = static_cast<int>(word * 64) + std::countr_zero(rest);
            if ((board.candidates[static_cast<std::size_t>(other)] & bit) != 0) {
                step.removals.push_back({other, bit});
            }
        }
    }
    return !step.removals.empty();
}

// Per digit, the two places of it in each unit where it has exactly two ({-1, -1} elsewhere),
// worked out for a digit the first time a search asks.
class ConjugatePairs {
  public:
    explicit ConjugatePairs(const Board& board) : board_(board) {}

    const std::array<int, 2>& in(int digit, int unit) {
        const auto index = static_cast<std::size_t>(digit - 1);
        if (!known_[index]) {
            known_[index] = true;
            const Mask bit = digit_bit(digit);
            for (int each = 0; each < kUnits; ++each) {
                std::array<int, 2> places{-1, -1};
                int count = 0;
                for (const std::uint8_t cell : kTables.cells[static_cast<std::size_t>(each)]) {
                    if ((board_.candidates[cell] & bit) == 0) continue;
                    if (count < 2) places[static_cast<std::size_t>(count)] = cell;
                    ++count;
                }
                pairs_[index][static_cast<std::size_t>(each)] =
                    count == 2 ? places : std::array<int, 2>{-1, -1};
            }
        }
        return pairs_[index][static_cast<std::size_t>(unit)];
    }

  private:
    const Board& board_;
    std::array<bool, kSide> known_{};
    std::array<std::array<std::array<int, 2>, kUnits>, kSide> pairs_{};
};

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
    ConjugatePairs conjugates(board);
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
                    const std::array<int, 2>& places = conjugates.in(x, unit);
                    if (places[0] < 0) continue;
                    for (const std::size_t near_first : {0U, 1U}) {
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
