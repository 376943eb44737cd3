// The branching of a count after a restart, on cells and on the places a digit has left in a
// unit: counts and smallest completions made with weights that guide branching from the root
// agree with a plain cell-by-cell count; a grid whose refutations lie where cells keep many
// candidates is answered in far fewer nodes than cell branching alone takes, without places
// leading astray the search for a completion, and one where the first attempt's refutations
// misled the second in fewer than counting them alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/board.h"
#include "engine/branching.h"
#include "engine/count.h"
#include "engine/engine.h"
#include "engine/failure_weights.h"
#include "engine/propagate.h"
#include "reference/literal_solver.h"
#include "solver/grid_factory.h"
#include "solver/solver.h"

namespace tessarin::engine {
namespace {

using tessarin::testing::below;
using tessarin::testing::can_hold;
using tessarin::testing::full_grid;
using tessarin::testing::grid_of;
using tessarin::testing::keep_cells;
using tessarin::testing::sparse_grid;

// Completions of the grid by plain backtracking over the cells in row-major order, stopping at
// limit; none when that needs more than `cap` placements.
struct PlainCount {
    Grid grid;
    int limit;
    long long cap;
    long long placements = 0;
    int found = 0;

    // False once the cap is passed.
    bool search(int at) {
        while (at < kCells && grid[at / kSide][at % kSide] != 0) ++at;
        if (at == kCells) {
            ++found;
            return true;
        }
        const int row = at / kSide;
        const int column = at % kSide;
        for (int digit = 1; digit <= kMaxDigit && found < limit; ++digit) {
            if (!can_hold(grid, row, column, digit)) continue;
            if (++placements > cap) return false;
            grid[row][column] = digit;
            const bool within = search(at + 1);
            grid[row][column] = 0;
            if (!within) return false;
        }
        return true;
    }
};

std::optional<int> plain_count(const Grid& grid, int limit, long long cap) {
    PlainCount count{grid, limit, cap};
    if (!count.search(0)) return std::nullopt;
    return count.found;
}

// Weights that guide branching from a count's root: random unit weights, heavier than the cells'
// (the units' share of a cell's score), so that both cells and places are branched on.
FailureWeights guiding_weights(std::mt19937& rng) {
    FailureWeights weights;
    for (std::uint64_t& unit : weights.unit) unit = static_cast<std::uint64_t>(below(rng, 40));
    for (std::uint64_t& cell : weights.cell) cell = static_cast<std::uint64_t>(below(rng, 10));
    weights.guide_branching();
    return weights;
}

// The grid with one given changed to another digit that clashes with no other given, where
// one fits: such grids often have no completion.
Grid with_a_given_changed(Grid grid, std::mt19937& rng) {
    const int start = below(rng, kCells);
    for (int i = 0; i < kCells; ++i) {
        const int at = (start + i) % kCells;
        const int row = at / kSide;
        const int column = at % kSide;
        const int was = grid[row][column];
        if (was == 0) continue;
        grid[row][column] = 0;
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if (digit != was && can_hold(grid, row, column, digit)) {
                grid[row][column] = digit;
                return grid;
            }
        }
        grid[row][column] = was;
    }
    return grid;
}

bool is_completion_of(const Grid& completion, const Grid& puzzle) {
    return tessarin::testing::is_valid_full_grid(completion) &&
           tessarin::testing::keeps_givens(puzzle, completion);
}

TEST(LearnedBranching, CountsAgreeWithAPlainCountOnGridsWithManyCompletionsOrNone) {
    std::mt19937 rng(20261222);
    constexpr int kLimit = 40;
    int compared = 0;
    int several = 0;
    int none = 0;
    for (int round = 0; round < 300; ++round) {
        Grid puzzle{};
        if (round % 3 == 0) {
            puzzle = sparse_grid(18 + below(rng, 14), rng);
        } else if (round % 3 == 1) {
            puzzle =
                with_a_given_changed(keep_cells(full_grid(rng), 26 + below(rng, 14), rng), rng);
        } else {
            puzzle = keep_cells(full_grid(rng), 26 + below(rng, 14), rng);
        }
        const std::optional<int> expected = plain_count(puzzle, kLimit, 400'000);
        if (!expected) continue;
        ++compared;
        several += *expected > 1 ? 1 : 0;
        none += *expected == 0 ? 1 : 0;
        const std::string line = digits_of(puzzle);
        BandBoard board;
        ASSERT_TRUE(load_givens(puzzle, board)) << line;
        FailureWeights weights = guiding_weights(rng);
        BandBoard first;
        std::uint64_t nodes = 0;
        EXPECT_EQ(count_completions(board, kLimit, &first, nodes, weights), *expected) << line;
        if (*expected > 0) {
            Grid completion{};
            write_grid(first, completion);
            EXPECT_TRUE(is_completion_of(completion, puzzle)) << line;
        }
    }
    EXPECT_GE(compared, 150);
    EXPECT_GE(several, 50);
    EXPECT_GE(none, 30);
}

TEST(LearnedBranching, CountToSmallerFindsTheLiteralSmallestCompletion) {
    std::mt19937 rng(20261223);
    int unique = 0;
    int several = 0;
    for (int round = 0; round < 200; ++round) {
        const Grid puzzle = keep_cells(full_grid(rng), 26 + below(rng, 20), rng);
        Grid literal = puzzle;
        std::ostringstream out;
        if (reference::literal_solver(literal, out, 2'000'000) != tessarin::kSolved) continue;
        const std::optional<int> completions = plain_count(puzzle, 2, 3'000'000);
        if (!completions) continue;
        const std::string line = digits_of(puzzle);
        BandBoard board;
        ASSERT_TRUE(load_givens(puzzle, board)) << line;
        FailureWeights weights = guiding_weights(rng);
        BandBoard first;
        std::uint64_t nodes = 0;
        const int found = count_to_smaller(board, first, nodes, weights);
        Grid completion{};
        write_grid(first, completion);
        EXPECT_TRUE(is_completion_of(completion, puzzle)) << line;
        if (*completions == 1) {
            ++unique;
            EXPECT_EQ(found, 1) << line;
            EXPECT_EQ(completion, literal) << line;
        } else {
            ++several;
            // One completion and no smaller one, or a second completion met on the way.
            EXPECT_GE(found, 1) << line;
            if (found == 1) {
                EXPECT_EQ(completion, literal) << line;
            }
        }
    }
    EXPECT_GE(unique, 30);
    EXPECT_GE(several, 30);
}

// Grids on which one choice of the learned branching shows in the count to two's nodes, each
// with a bound it keeps them under.
TEST(LearnedBranching, EachChoiceKeepsItsGridWithinBound) {
    struct Case {
        const char* why;
        const char* grid;
        int completions;
        std::uint64_t nodes;
    };
    const Case cases[] = {
        // A grid with no completion found by the adversary: after the restart its refutation
        // lies where the cells keep many candidates.
        {"places reach a refutation that cells branch around",
         "000000006000020590000000000000000000000000100000000340095600008008000005000040600", 0,
         1'300},
        // Two puzzles of hardest375 that restart: weighed too heavily, places led the search
        // for the completion astray (6,966 and 12,747 nodes where cells alone take 1,998 and
        // 1,408; now about 2,140 and 1,230). On the first, with every refutation counting
        // alike, the weights of the first attempt also keep the second one branching where the
        // first had failed, 2,506 nodes, where a refutation's worth doubling every few
        // refutations takes about 1,790: its bound guards both.
        {"places do not lead astray, and older refutations count less",
         "003000000400080036008000100040060073000900000000002005004070068600000000700600500", 1,
         2'100},
        {"places do not lead the search for a completion astray",
         "003002000400080036008000100040060073000900000006000000004070068600000000700000590", 1,
         3'000},
    };
    for (const Case& c : cases) {
        SearchEffort effort;
        EXPECT_EQ(count_solutions(grid_of(c.grid), 2, nullptr, &effort), c.completions) << c.why;
        EXPECT_LE(effort.nodes, c.nodes) << c.why;
    }
}

// Refutations charged to one row and then as many to another leave the later row the heavier,
// however many refutations came before: the weights are scaled down before they overflow.
TEST(FailureWeights, TheLaterOfTwoEqualRunsOfRefutationsWeighsMore) {
    Conflict in_first_row;
    in_first_row.cell = 0;  // row 0, column 0, box 0
    Conflict in_last_row;
    in_last_row.cell = kCells - 1;  // row 8, column 8, box 8
    for (const int earlier : {0, 100, 10'000}) {
        FailureWeights weights;
        for (int i = 0; i < earlier; ++i) weights.note(40, i % 2 == 0 ? in_first_row : in_last_row);
        // Runs long enough that the worth doubles inside each.
        constexpr int kRun = 2 * static_cast<int>(SearchPolicy{}.notes_per_doubling);
        for (int i = 0; i < kRun; ++i) weights.note(40, in_first_row);
        for (int i = 0; i < kRun; ++i) weights.note(40, in_last_row);
        EXPECT_GT(weights.unit[kSide - 1], weights.unit[0]) << earlier;
        EXPECT_GT(weights.score(kCells - 1), weights.score(0)) << earlier;
        // Neither is lost: the first row's refutations still count against an untouched row.
        EXPECT_GT(weights.unit[0], weights.unit[4]) << earlier;
    }
}

// The scores kept with the weights once they guide branching stay each cell's own failures and
// its units', and each band's largest the largest of its scores, through refutations in a cell, a
// band and a stack, before and after branching is guided, and through the scaling down that keeps
// them from overflowing.
TEST(FailureWeights, KeptScoresStayTheSumOfACellsWeights) {
    std::mt19937 rng(20261225);
    for (const int before_guiding : {0, 1, 37, 5'000}) {
        FailureWeights weights;
        const auto note_random = [&] {
            Conflict conflict;
            switch (below(rng, 4)) {
                case 0:
                    conflict.cell = below(rng, kCells);
                    break;
                case 1:
                    conflict.band = below(rng, kBands);
                    break;
                case 2:
                    conflict.stack = below(rng, kBands);
                    break;
                default:
                    break;  // charged to the cell branched on alone
            }
            weights.note(below(rng, kCells), conflict);
        };
        for (int i = 0; i < before_guiding; ++i) note_random();
        weights.guide_branching();
        // Enough notes that the worth passes kLargestWorth and everything is scaled down.
        for (int i = 0; i < 3'000; ++i) {
            note_random();
            if (i % 500 != 0 && i != 2'999 && i % 7 != 0) continue;
            for (int at = 0; at < kCells; ++at) {
                ASSERT_EQ(weights.scores[at], weights.score(at))
                    << "cell " << at << " after " << before_guiding << " + " << i << " notes";
            }
            // A band's largest, which bounds the branching's reading of the band, is its
            // largest score after any note.
            for (int band = 0; band < kBands; ++band) {
                std::uint64_t largest = 0;
                for (int at = kBandCells * band; at < kBandCells * (band + 1); ++at) {
                    largest = std::max(largest, weights.score(at));
                }
                ASSERT_EQ(weights.band_largest[band], largest)
                    << "band " << band << " after " << before_guiding << " + " << i << " notes";
            }
        }
    }
}

// The branch the learned branching takes, chosen the slow way: every open cell by its score
// over its candidates, the first of the best; then every digit with two places in a unit,
// which must do strictly better to win.
struct Branch {
    int cell = -1;
    int unit = -1;
    int digit = -1;
    bool operator==(const Branch&) const = default;
};

Branch slow_learned_branch(const BandBoard& board, const FailureWeights& weights,
                           const SearchPolicy& policy) {
    Branch best;
    std::uint64_t best_score = 0;
    std::uint64_t best_ways = 1;
    for (int cell = 0; cell < kCells; ++cell) {
        if ((board.unsolved[cell / kBandCells] >> (cell % kBandCells) & 1U) == 0) continue;
        const std::uint64_t score = weights.score(cell) + 1;
        const auto ways = static_cast<std::uint64_t>(std::popcount(open_digits(board, cell)));
        if (best.cell < 0 || score * best_ways > best_score * ways) {
            best.cell = cell;
            best_score = score;
            best_ways = ways;
        }
    }
    for (int digit = 0; policy.remedies.places && digit < kSide; ++digit) {
        for (int unit = 0; unit < 3 * kSide; ++unit) {
            if (std::popcount(unit_cells(board, digit, unit)) != 2) continue;
            const std::uint64_t score = policy.place_weight_halves * weights.unit[unit] / 2 + 1;
            if (score * best_ways > best_score * 2) {
                best = {-1, unit, digit};
                best_score = score;
                best_ways = 2;
            }
        }
    }
    return best;
}

TEST(LearnedBranching, ChoosesTheBranchOfTheMostFailuresForEachWay) {
    std::mt19937 rng(20261226);
    int places = 0;
    int cells = 0;
    for (int round = 0; round < 600; ++round) {
        const Grid puzzle = round % 2 == 0 ? sparse_grid(10 + below(rng, 20), rng)
                                           : keep_cells(full_grid(rng), 24 + below(rng, 12), rng);
        BandBoard board;
        if (!load_givens(puzzle, board) || !propagate(board) || is_complete(board)) continue;
        FailureWeights weights;
        // Weights of every size, from none to the largest a score may have, with ties.
        const int scale = below(rng, 4);
        for (std::uint64_t& unit : weights.unit) {
            unit = scale == 3 ? std::uint64_t{1} << (30 + below(rng, 10))
                              : static_cast<std::uint64_t>(below(rng, 1 + 20 * scale));
        }
        for (std::uint64_t& cell : weights.cell) {
            cell = static_cast<std::uint64_t>(below(rng, 1 + 5 * scale));
        }
        weights.guide_branching();
        SearchPolicy policy;
        policy.remedies.places = round % 5 != 0;
        Frame frame{};
        frame.board = board;
        choose_learned_branch(frame, weights, policy);
        const Branch expected = slow_learned_branch(board, weights, policy);
        const std::string line = digits_of(puzzle);
        if (expected.cell >= 0) {
            ++cells;
            EXPECT_EQ(frame.unit, -1) << line;
            EXPECT_EQ(frame.cell, expected.cell) << line;
            EXPECT_EQ(frame.digits, open_digits(board, expected.cell)) << line;
        } else {
            ++places;
            EXPECT_EQ(frame.cell, -1) << line;
            EXPECT_EQ(frame.unit, expected.unit) << line;
            EXPECT_EQ(frame.digit, expected.digit) << line;
            EXPECT_EQ(frame.digits, unit_cells(board, expected.digit, expected.unit)) << line;
        }
    }
    EXPECT_GE(cells, 100);
    EXPECT_GE(places, 30);
}

// Every open cell weighted just so that its score over its candidates is the same: the first
// open cell must win, whatever its count, even against the bound on its band's scores, which
// these weights make exact.
TEST(LearnedBranching, EqualScoresForEachWayGoToTheFirstCell) {
    std::mt19937 rng(20261227);
    int first_cells_of_many_candidates = 0;
    for (int round = 0; round < 300; ++round) {
        const Grid puzzle = sparse_grid(8 + below(rng, 24), rng);
        BandBoard board;
        if (!load_givens(puzzle, board) || !propagate(board) || is_complete(board)) continue;
        const std::uint64_t each_way = 1 + static_cast<std::uint64_t>(below(rng, 4));
        FailureWeights weights;
        int first = -1;
        int most = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            if ((board.unsolved[cell / kBandCells] >> (cell % kBandCells) & 1U) == 0) continue;
            const int ways = std::popcount(open_digits(board, cell));
            if (first < 0) first = cell;
            most = std::max(most, ways);
            weights.cell[cell] = each_way * static_cast<std::uint64_t>(ways) - 1;
        }
        weights.guide_branching();
        if (std::popcount(open_digits(board, first)) == most) ++first_cells_of_many_candidates;
        SearchPolicy policy;
        Frame frame{};
        frame.board = board;
        choose_learned_branch(frame, weights, policy);
        EXPECT_EQ(frame.unit, -1) << digits_of(puzzle);
        EXPECT_EQ(frame.cell, first) << digits_of(puzzle);
        EXPECT_EQ(slow_learned_branch(board, weights, policy).cell, first) << digits_of(puzzle);
    }
    // The case where a bound met exactly must not pass over the band.
    EXPECT_GE(first_cells_of_many_candidates, 10);
}

}  // namespace
}  // namespace tessarin::engine
