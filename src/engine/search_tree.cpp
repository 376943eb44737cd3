// Depth-first search on an explicit stack of boards: each level has at least one cell more
// placed than the level below it, so the stack never holds more than one board a cell. The
// last child of a level reuses that level's board instead of copying it. Counts restart with
// a growing budget, branching after a restart where refutations happened, from a probed root.
#include "engine/search_tree.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

#include "engine/band_filling.h"
#include "engine/crowded_units.h"
#include "engine/probing.h"
#include "engine/propagate.h"

namespace tessarin::engine {

namespace {

// What a level branches on: a cell, each child placing one of its digits, or (after a restart)
// a place branch, each child placing one digit in one of the places it has left in a unit.
struct Level {
    BandBoard board;
    int cell;  // the cell branched on; -1 for a place branch
    // The choices not tried yet, one bit each: the cell's digit indexes, or for a place branch
    // the positions in the unit (unit_cell) of the digit's places.
    std::uint32_t digits;
    // A place branch's row (0 to 8), column (9 to 17) or box (18 to 26), and its digit index:
    // bytes, which fit in the padding after the board's bookkeeping (a level stays 176 bytes).
    std::int8_t unit = -1;
    std::int8_t digit = -1;
    // The board is a completion not counted yet (open_child).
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

constexpr PeerTables kPeers{};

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
// the most open peers: either digit placed there reaches furthest, and on the hardest
// collections this visits about 40% fewer nodes than taking the first such cell. With no
// such cell, an open cell with the fewest candidates.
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

// Of the two digits of a cell, the one with more cells left in the cell's band (the smaller
// digit when both have as many): tried first, it is the likelier to be the digit the cell
// holds in a completion, so a count that stops at its first completion meets one sooner
// (measured on the hardest collections: 3% to 8% fewer nodes). A count to two meets its
// second completion sooner too on grids with several (about 7% fewer instructions on such
// grids than smaller digits first); on one with fewer completions than its limit it visits the
// same tree either way.
int wider_digit(const BandBoard& board, int cell, std::uint32_t digits) {
    const int low = std::countr_zero(digits);
    const int high = std::countr_zero(digits & (digits - 1));
    const auto cells = [&board, band = cell / kBandCells](int digit) {
        const std::uint32_t word = board.candidates[band][digit];
        return kPeers.bits[word & kRowBits] + kPeers.bits[word >> kSide & kRowBits] +
               kPeers.bits[word >> (2 * kSide)];
    };
    return cells(high) > cells(low) ? high : low;
}

// The weight of a digit's two places in a unit, against a cell's FailureWeights::score: its
// unit's failures one and a half times. Measured (count to two, nodes): weighing them three
// times took the slowest count of the regression grids from 7,216 (cells only) to 1,075, but
// two puzzles of hardest375 from 1,998 and 1,408 to 6,966 and 12,747, places then leading a
// search for a completion astray; one and a half times, 1,761 for the regression grids and
// 2,136 and 1,226 for those two; once, 6,917 (places hardly chosen). With the root probed at
// a restart, three times still takes those two to 7,230 and 13,006.
std::uint64_t place_score(std::uint64_t unit_weight) {
    return 3 * unit_weight / 2 + 1;
}

// After a restart: the branch with the most failures learned for each way it leaves, so that
// the search goes where the refutations were. A cell weighs its own failures and those of its
// row, column and box (FailureWeights::score), for each candidate; a digit with two places
// left in a unit is a binary branch just as a two-candidate cell is, weighed by its unit
// (place_score). Places go where the refutations are when no cell there has few candidates:
// the band that refutes W1 has hardly any cell with two. Ties go to the first cell, then to
// cells over places.
void choose_learned_branch(Level& level, const FailureWeights& weights) {
    const BandBoard& board = level.board;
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
    for (int unit = 0; unit < 3 * kSide; ++unit) {
        if (place_score(weights.unit[unit]) * best_count > best_score * kPlaceWays) {
            promising |= 1U << unit;
        }
    }
    int best_unit = -1;
    int best_digit = -1;
    for (int d = 0; promising != 0 && d < kSide; ++d) {
        for (std::uint32_t rest = promising; rest != 0; rest &= rest - 1) {
            const int unit = std::countr_zero(rest);
            if (kPeers.bits[unit_cells(board, d, unit)] != kPlaceWays) continue;
            const std::uint64_t score = place_score(weights.unit[unit]);
            if (score * best_count > best_score * kPlaceWays) {
                best_unit = unit;
                best_digit = d;
                best_score = score;
                best_count = kPlaceWays;
            }
        }
    }
    level.unit = static_cast<std::int8_t>(best_unit);
    if (best_unit < 0) {
        level.cell = best;
        level.digits = open_digits(board, best);
        return;
    }
    level.cell = -1;
    level.digit = static_cast<std::int8_t>(best_digit);
    level.digits = unit_cells(board, best_digit, best_unit);
}

// A choice of a level (a bit of its digits) as the cell and the digit index it places.
struct Placement {
    int cell;
    int digit;
};

Placement placement_of(const Level& level, int choice) {
    if (level.unit < 0) [[likely]]
        return {level.cell, choice};
    return {unit_cell(level.unit, choice), level.digit};
}

// `pairs`: the open cells with two candidates, by band, as propagation left them.
void branch_on(Level& level, const std::uint32_t (&pairs)[kBands], const FailureWeights& weights) {
    if (weights.guides_branching) {
        choose_learned_branch(level, weights);
        return;
    }
    level.cell = choose_cell(level.board, pairs);
    level.unit = -1;
    level.digits = open_digits(level.board, level.cell);
}

// Propagates a child whose cell was just placed; false when it has no completion. A solved
// child is left to be counted when the search reaches it, so that completions are counted in
// the order of the tree; one still open gets the cell it branches on. With `fillings`, an
// open child is also refuted when one of its bands or stacks cannot be filled.
bool open_child(Level& child, std::uint32_t (&pairs)[kBands], FailureWeights& weights, int cell,
                Fillings* fillings = nullptr) {
    Conflict conflict;
    if (!propagate(child.board, pairs, conflict)) {
        if (cell >= 0) weights.note(cell, conflict);
        return false;
    }
    if (is_complete(child.board)) {
        child.uncounted = true;
        child.digits = 0;
        return true;
    }
    if (fillings != nullptr) {
        const int unfillable = unfillable_band_or_stack(child.board, *fillings);
        if (unfillable >= 0) {
            if (unfillable < kBands) {
                conflict.band = unfillable;
            } else {
                conflict.stack = unfillable - kBands;
            }
            if (cell >= 0) weights.note(cell, conflict);
            return false;
        }
    }
    branch_on(child, pairs, weights);
    return true;
}

struct Attempt {
    int found = 0;
    bool gave_up = false;
};

// The first completion a count found, as a bound on the completions smaller than it (cells in
// row-major order read as one number): for each band and digit index, the cells where the
// completion has that digit and the cells where it has a larger one.
struct SmallerThan {
    std::uint32_t same[kBands][kSide];
    std::uint32_t larger[kBands][kSide];

    explicit SmallerThan(const BandBoard& completion) {
        for (int band = 0; band < kBands; ++band) {
            std::uint32_t above = 0;
            for (int d = kSide - 1; d >= 0; --d) {
                same[band][d] = completion.candidates[band][d];
                larger[band][d] = above;
                above |= completion.candidates[band][d];
            }
        }
    }

    // What narrow_to_smaller did to a board.
    enum class Narrowing { kKept, kNarrowed, kRefuted };

    // A completion smaller than the bound agrees with it up to the first cell where the two
    // differ, which can only be a cell that may still take a smaller digit: every cell before
    // the first such cell loses all but the bound's digit, and that cell loses the digits above
    // the bound's. Refuted when a cell before it cannot take the bound's digit, or no cell can
    // take a smaller one.
    Narrowing narrow_to_smaller(BandBoard& board) const {
        bool narrowed = false;
        for (int band = 0; band < kBands; ++band) {
            std::uint32_t agrees = 0;
            std::uint32_t smaller = 0;
            for (int d = 0; d < kSide; ++d) {
                agrees |= board.candidates[band][d] & same[band][d];
                smaller |= board.candidates[band][d] & larger[band][d];
            }
            const std::uint32_t before =
                smaller == 0 ? kBandBits : (1U << std::countr_zero(smaller)) - 1;
            if ((before & ~agrees) != 0) return Narrowing::kRefuted;
            const std::uint32_t first_smaller = smaller & (0U - smaller);
            for (int d = 0; d < kSide; ++d) {
                const std::uint32_t drop = board.candidates[band][d] &
                                           ((before & ~same[band][d]) |
                                            (first_smaller & ~same[band][d] & ~larger[band][d]));
                if (drop == 0) continue;
                board.candidates[band][d] &= ~drop;
                board.changed |= 1U << d;
                narrowed = true;
            }
            if (smaller != 0) return narrowed ? Narrowing::kNarrowed : Narrowing::kKept;
        }
        return Narrowing::kRefuted;
    }
};

// The nodes after which a search counts as stalled (count_within): past what nearly every
// puzzle of the hardest collections needs (3 of hardest375's puzzles pass it for the smallest
// completion, 17 for the count to two; 512 let 14 and 27 pass and cost those collections 4%
// more instructions). W1 and W2 take about 700 nodes with it.
constexpr std::uint64_t kStalledAfter = 640;

// One depth-first count that gives up after `budget` nodes.
// With smaller_only, once a completion is found, an open board that cannot hold a smaller one
// is refuted as propagation refutes one. `earlier`: the nodes searched before it that count
// towards its stall (kStalledAfter).
Attempt count_within(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                     FailureWeights& weights, std::uint64_t budget, bool smaller_only,
                     std::uint64_t earlier) {
    Level stack[kCells + 1];
    std::uint32_t pairs[kBands];
    stack[0].board = board;
    Attempt attempt;
    // Bands and stacks are asked about only once the search has stalled: the question costs
    // several nodes' work and, on the hardest collections, hardly ever refutes a board that
    // propagation does not; where propagation stalls it cuts whole subtrees. The nodes count
    // from the first attempt of the first count that learned into the weights, so an attempt
    // after a restart, or a count asked after a long one (as the smallest completion asks
    // many), asks from its root. Once the weights guide branching, only the root is asked:
    // probing at the restart refutes what the band filling would below it (over the regression
    // grids the counts' nodes are the same either way, and the smallest completions take 2.5%
    // more nodes but a fifth less time, the slowest 1.5 ms -> 0.9 ms).
    Fillings fillings;
    // The nodes of this attempt from which its children are asked: never once the weights
    // guide branching.
    const std::uint64_t ask_from = weights.guides_branching
                                       ? std::numeric_limits<std::uint64_t>::max()
                                       : std::max(earlier, kStalledAfter) - earlier;
    if (!open_child(stack[0], pairs, weights, -1, earlier >= kStalledAfter ? &fillings : nullptr)) {
        return attempt;
    }
    int depth = 0;
    // Counted in a local the compiler keeps in a register, added to nodes on the way out.
    std::uint64_t visited = 0;
    std::optional<SmallerThan> bound;
    // An open child left with no completion below the bound is refuted: it is left with
    // nothing to branch on. A solved one is still counted: a second completion, even a larger
    // one, shows that there are several, and a grid with several is settled another way.
    const auto stalled = [&] { return visited >= ask_from ? &fillings : nullptr; };
    // The cells it must agree with the bound in are narrowed to the bound's digits and the
    // child propagated again, until that leaves them as they are.
    const auto cut = [&](Level& child) {
        if (!bound) return false;
        while (!child.uncounted) {
            const SmallerThan::Narrowing narrowing = bound->narrow_to_smaller(child.board);
            if (narrowing == SmallerThan::Narrowing::kKept) return false;
            std::uint32_t narrowed_pairs[kBands];
            if (narrowing == SmallerThan::Narrowing::kRefuted ||
                !open_child(child, narrowed_pairs, weights, -1, stalled())) {
                child.digits = 0;
                return true;
            }
        }
        return false;
    };
    while (depth >= 0) {
        Level& level = stack[depth];
        if (level.uncounted) {
            level.uncounted = false;
            if (attempt.found++ == 0) {
                if (first != nullptr) *first = level.board;
                if (smaller_only) bound.emplace(level.board);
            }
            if (attempt.found >= limit) break;
            --depth;
            continue;
        }
        if (level.digits == 0) {
            --depth;
            continue;
        }
        if (visited >= budget) {
            attempt.gave_up = true;
            break;
        }
        Level& next = stack[depth + 1];
        if (kPeers.bits[level.digits] == 2) {
            // Nearly every branch has two choices: both children are made at once, the first
            // in the next level and the second in place of the parent, which nothing needs any
            // more, and their propagations run back to back (measured: about 2% faster than
            // making the second after the first one's subtree).
            Placement first_placement{};
            Placement second_placement{};
            if (level.unit < 0) [[likely]] {
                const int first_digit = smaller_only
                                            ? std::countr_zero(level.digits)
                                            : wider_digit(level.board, level.cell, level.digits);
                first_placement = {level.cell, first_digit};
                second_placement = {level.cell,
                                    std::countr_zero(level.digits & ~(1U << first_digit))};
            } else {
                const int first_place = std::countr_zero(level.digits);
                const int second_place = std::countr_zero(level.digits & (level.digits - 1));
                first_placement = {unit_cell(level.unit, first_place), level.digit};
                second_placement = {unit_cell(level.unit, second_place), level.digit};
            }
            next.board = level.board;
            next.uncounted = false;
            place(next.board, first_placement.cell, first_placement.digit);
            place(level.board, second_placement.cell, second_placement.digit);
            level.digits = 0;
            std::uint32_t second_pairs[kBands];
            const bool first_open =
                open_child(next, pairs, weights, first_placement.cell, stalled()) && !cut(next);
            if (open_child(level, second_pairs, weights, second_placement.cell, stalled())) {
                cut(level);
            }
            visited += 2;
            if (first_open) ++depth;
            continue;
        }
        const Placement placement = placement_of(level, std::countr_zero(level.digits));
        level.digits &= level.digits - 1;
        const bool last = level.digits == 0;
        Level& child = last ? level : next;
        if (!last) {
            child.board = level.board;
            child.uncounted = false;
        }
        place(child.board, placement.cell, placement.digit);
        ++visited;
        if (open_child(child, pairs, weights, placement.cell, stalled()) && !cut(child) && !last) {
            ++depth;
        }
    }
    nodes += visited;
    weights.nodes += visited;
    return attempt;
}

}  // namespace

// Restarts with a budget that doubles. A count trapped below an early branch, refuting the
// same subtree again under every branch above it, gives up and starts again, branching first
// where the refutations happened; with the budget doubling, the attempts given up never cost
// more than the budget of the last one. Each attempt is a whole count, so the last one's
// answer is exact.
//
// After the first restart, a short attempt, then every candidate of the root is probed
// (probing.h): a count with no completion is nearly always refuted there, and one with
// completions starts again from a narrower root. A probe costs a node, and the probes a few
// hundred (about 500 on a sparse board that probing cannot refute), so a count that never
// restarts never pays for them. The short attempt is for the counts that probing would not
// help: a first attempt trapped below a branch with no completion while the grid has
// several, whose completions branching where the failures were soon meets (the adversary's
// worst counts at 1,500 to 1,600 nodes took 52 to 64 after their probes; with the short
// attempt first, 8 such grids took 7,591 nodes in all for the count in place of 10,847, and
// 10,761 in place of 13,665 for the smallest completion, at 3% more nodes over the regression
// grids for the count).
//
// The first attempt branches as a count always has: the first budget is past what nearly
// every puzzle of the hardest collections needs, so they never pay for the slower choice of
// cell that the weights bring (measured in whole-process time: a first budget of 128 nodes
// made hardest11plus twice as slow, 512 made hardest375 20% slower, as 27 of its puzzles
// restarted; at 1024 both stay within a few percent). Weights that already guide branching,
// kept from an earlier count by the caller, guide the first attempt too.
//
// The smallest completion's settling questions restart on their own schedule and are not
// probed (find_settling_completion): probing at their first restart, after 64 nodes, took the
// regression grids' smallest completions from 36,984 nodes to 41,252.
namespace {

int count_with_restarts(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                        FailureWeights& weights, bool smaller_only) {
    constexpr std::uint64_t kFirstBudget = 1024;
    constexpr std::uint64_t kBeforeProbingBudget = 128;
    BandBoard root = board;
    Attempt attempt;
    const auto gave_up = [&](std::uint64_t budget) {
        attempt =
            count_within(root, limit, first, nodes, weights, budget, smaller_only, weights.nodes);
        return attempt.gave_up;
    };
    if (!gave_up(kFirstBudget)) return attempt.found;
    weights.guides_branching = true;
    if (!gave_up(kBeforeProbingBudget)) return attempt.found;
    if (!probe_candidates(root, nodes, weights)) return 0;
    std::uint64_t budget = 2 * kFirstBudget;
    while (gave_up(budget)) budget *= 2;
    return attempt.found;
}

}  // namespace

int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes,
                      FailureWeights& weights) {
    return count_with_restarts(board, limit, first, nodes, weights, false);
}

int count_to_smaller(const BandBoard& board, BandBoard& first, std::uint64_t& nodes,
                     FailureWeights& weights) {
    return count_with_restarts(board, 2, &first, nodes, weights, true);
}

bool find_settling_completion(const BandBoard& board, BandBoard& found, std::uint64_t& nodes,
                              FailureWeights& weights) {
    // Measured over the worst grids of the regression file and of an adversary run against
    // the first budget of a count (1024, doubling): 64 growing fourfold took the settling's
    // worst from 5,123 to 3,255 nodes there and from 6,047 to 971 in the adversary's, where
    // 128 or 256 to start, or doubling, kept more of the first attempts that go astray.
    constexpr std::uint64_t kFirstBudget = 64;
    constexpr std::uint64_t kGrowth = 4;
    // A question stalls on its own nodes, not on those of the counts before it as a count does,
    // so it asks about bands and stacks only once its own search runs long: the counts before
    // it asked about the same bands, and asking from every question's root cost instructions
    // and no nodes (the smallest completions of 120 of the adversary's worst grids: 367.7 M
    // -> 336.2 M instructions, nodes within 0.3%).
    //
    // A question still open past its attempt of kAfreshAfter nodes is asked again as a count of
    // its own, with weights of its own and its root probed at the count's restart: the weights
    // learned about the questions before it can lead a hard proof that no completion exists
    // astray (one adversary grid's question on its first cell took 6,334 nodes with them;
    // over 120 worst grids the slowest smallest completion 7,000 -> 4,121 nodes, their sum
    // 103,161 -> 100,282; asked afresh after 256 nodes instead, the adversary found a 4,322-node
    // grid where it finds 2,438 with this).
    constexpr std::uint64_t kAfreshAfter = 1024;
    std::uint64_t spent = 0;
    for (std::uint64_t budget = kFirstBudget;; budget *= kGrowth) {
        if (budget > kAfreshAfter) return count_completions(board, 1, &found, nodes) > 0;
        const std::uint64_t before = nodes;
        const Attempt attempt =
            count_within(board, 1, &found, nodes, weights, budget, false, spent);
        if (!attempt.gave_up) return attempt.found > 0;
        spent += nodes - before;
        weights.guides_branching = true;
    }
}

int count_completions(const BandBoard& board, int limit, BandBoard* first, std::uint64_t& nodes) {
    FailureWeights weights;
    return count_completions(board, limit, first, nodes, weights);
}

namespace {

// The first open cell in row-major order: bits of a band run in row-major order.
int first_open_cell(const BandBoard& board) {
    for (int band = 0; band < kBands; ++band) {
        if (board.unsolved[band] != 0) {
            return kBandCells * band + std::countr_zero(board.unsolved[band]);
        }
    }
    return -1;
}

}  // namespace

Walk smallest_by_walk(BandBoard& board, const WalkBudget& budget, BandBoard& smallest,
                      std::uint64_t& nodes) {
    if (budget.crowded_units && has_crowded_unit(board)) return Walk::kNone;
    if (is_complete(board)) {
        smallest = board;
        return Walk::kFound;
    }
    Level stack[kCells + 1];
    stack[0].board = board;
    stack[0].cell = first_open_cell(stack[0].board);
    stack[0].digits = open_digits(stack[0].board, stack[0].cell);
    const int first_cell = stack[0].cell;
    // The digits of the first cell whose subtrees were searched through: the board has no
    // completion with them. The digit whose subtree is being searched is `trying`. The first
    // cell is branched on only in stack[0], until its last digit is placed there.
    std::uint32_t refuted = 0;
    int trying = -1;
    const auto give_up = [&] {
        exclude_digits(board, first_cell, refuted);
        return Walk::kGaveUp;
    };
    int depth = 0;
    int placements = 0;
    int dead_ends = 0;
    while (depth >= 0) {
        Level& level = stack[depth];
        if (level.digits == 0) {
            --depth;
            continue;
        }
        const int digit = std::countr_zero(level.digits);
        const bool on_board = depth == 0 && level.cell == first_cell;
        if (on_board) {
            // Back at the board: the subtree of the digit tried before held no completion.
            if (trying >= 0) refuted |= 1U << trying;
            trying = digit;
        }
        if (++placements > budget.placements) return give_up();
        ++nodes;
        level.digits &= level.digits - 1;
        const bool last = level.digits == 0;
        Level& next = last ? level : stack[depth + 1];
        if (!last) next.board = level.board;
        place(next.board, level.cell, digit);
        if (!propagate(next.board) || (budget.crowded_units && has_crowded_unit(next.board))) {
            if (on_board) {
                refuted |= 1U << digit;
                trying = -1;
            }
            ++dead_ends;
            if (dead_ends > budget.dead_ends ||
                dead_ends * budget.placements_per_dead_end > placements) {
                return give_up();
            }
            continue;
        }
        if (is_complete(next.board)) {
            smallest = next.board;
            return Walk::kFound;
        }
        next.cell = first_open_cell(next.board);
        next.digits = open_digits(next.board, next.cell);
        if (!last) ++depth;
    }
    return Walk::kNone;
}

}  // namespace tessarin::engine
