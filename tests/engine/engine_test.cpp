// The engine's count and the smallest completion on grids whose answers follow from how they
// were built: a full grid, a full grid less a swappable rectangle, clashes, dead ends; and the
// search nodes it takes on puzzles of a collection.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string_view>

#include "engine/engine.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

using testing::full_grid;

TEST(CountSolutions, StopsAtTheLimitOnTheEmptyGrid) {
    for (const int limit : {1, 2, 5, 40}) {
        Grid solution{};
        EXPECT_EQ(count_solutions(Grid{}, limit, &solution), limit);
        EXPECT_TRUE(testing::is_valid_full_grid(solution));
    }
    EXPECT_EQ(count_solutions(Grid{}, 0, nullptr), 0);
}

TEST(CountSolutions, FindsTheOnlyCompletionOfAFullGridLessSomeCells) {
    std::mt19937 rng(11);
    for (int round = 0; round < 50; ++round) {
        const Grid full = full_grid(rng);
        // Taking back one cell, or every cell of one box, leaves a single completion: in a box
        // whose row and column each miss three digits, only one digit is missed by both.
        Grid puzzles[2] = {full, full};
        puzzles[0][testing::below(rng, kSide)][testing::below(rng, kSide)] = 0;
        const int top = testing::below(rng, kBoxSide) * kBoxSide;
        const int left = testing::below(rng, kBoxSide) * kBoxSide;
        for (int r = top; r < top + kBoxSide; ++r) {
            for (int c = left; c < left + kBoxSide; ++c) puzzles[1][r][c] = 0;
        }
        for (const Grid& puzzle : puzzles) {
            Grid solution{};
            EXPECT_EQ(count_solutions(puzzle, 2, &solution), 1);
            EXPECT_EQ(solution, full);
        }
    }
}

TEST(CountSolutions, SeesBothCompletionsOfASwappableRectangle) {
    std::mt19937 rng(12);
    int checked = 0;
    for (int round = 0; round < 50; ++round) {
        // The shuffled pattern grids have no such rectangle; completions of sparse grids do.
        Grid full{};
        if (count_solutions(testing::sparse_grid(12, rng), 1, &full) == 0) continue;
        ASSERT_TRUE(testing::is_valid_full_grid(full));
        int r1, r2, c1, c2;
        if (!testing::find_swappable_rectangle(full, r1, r2, c1, c2)) continue;
        Grid puzzle = full;
        puzzle[r1][c1] = puzzle[r1][c2] = puzzle[r2][c1] = puzzle[r2][c2] = 0;
        Grid swapped = full;
        std::swap(swapped[r1][c1], swapped[r1][c2]);
        std::swap(swapped[r2][c1], swapped[r2][c2]);
        ASSERT_TRUE(testing::is_valid_full_grid(swapped));
        EXPECT_EQ(count_solutions(puzzle, 2, nullptr), 2);
        EXPECT_EQ(count_solutions(puzzle, 5, nullptr), 2);
        // The smallest completion is the one with the smaller digit in the first corner.
        const std::optional<Grid> completed = smallest_completion(puzzle);
        ASSERT_TRUE(completed.has_value());
        EXPECT_EQ(*completed, full[r1][c1] < swapped[r1][c1] ? full : swapped);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(CountSolutions, FindsNothingForClashesBadValuesAndDeadEnds) {
    std::mt19937 rng(13);
    for (int round = 0; round < 30; ++round) {
        const Grid full = full_grid(rng);
        const int row = testing::below(rng, kSide);
        Grid bad[5] = {full, full, full, Grid{}, testing::bottom_dead_end(rng)};
        bad[0][row][0] = bad[0][row][1];  // the same digit twice in a row
        bad[1][0][row] = bad[1][1][row];  // twice in a column
        bad[2][row][0] = kMaxDigit + 1;   // outside 0 to 9
        bad[3][row][row] = -1;
        for (const Grid& puzzle : bad) {
            Grid solution{};
            EXPECT_EQ(count_solutions(puzzle, 2, &solution), 0);
            EXPECT_EQ(solution, Grid{});  // untouched
            EXPECT_FALSE(smallest_completion(puzzle).has_value());
        }
    }
}

TEST(CountSolutions, FirstSolutionExtendsTheGivensOfSparseGrids) {
    std::mt19937 rng(14);
    int solvable = 0;
    for (int round = 0; round < 300; ++round) {
        const Grid puzzle = testing::sparse_grid(22, rng);
        Grid solution{};
        const int found = count_solutions(puzzle, 3, &solution);
        if (found == 0) continue;
        ++solvable;
        EXPECT_TRUE(testing::is_valid_full_grid(solution));
        EXPECT_TRUE(testing::keeps_givens(puzzle, solution));
        // The solution found, given in full, is then the only completion.
        EXPECT_EQ(count_solutions(solution, 3, nullptr), 1);
    }
    EXPECT_GT(solvable, 100);
}

TEST(SearchEffort, CountsGuessesOnlyAndAddsAcrossCalls) {
    std::mt19937 rng(15);
    const Grid full = full_grid(rng);
    // A grid propagation completes on its own takes no guess: one cell taken back, or none.
    Grid one_gap = full;
    one_gap[4][4] = 0;
    for (const Grid& puzzle : {full, one_gap}) {
        SearchEffort effort;
        EXPECT_EQ(count_solutions(puzzle, 2, nullptr, &effort), 1);
        EXPECT_TRUE(smallest_completion(puzzle, kWalkNodes, &effort).has_value());
        EXPECT_EQ(effort.nodes, 0U);
    }
    // The empty grid needs guesses; the same call twice adds the same nodes twice, since the
    // search is deterministic.
    SearchEffort once;
    count_solutions(Grid{}, 2, nullptr, &once);
    EXPECT_GT(once.nodes, 0U);
    SearchEffort twice;
    count_solutions(Grid{}, 2, nullptr, &twice);
    count_solutions(Grid{}, 2, nullptr, &twice);
    EXPECT_EQ(twice.nodes, 2 * once.nodes);
    // The smallest completion of the empty grid is walked to, a placement for each guess.
    SearchEffort walked;
    ASSERT_TRUE(smallest_completion(Grid{}, kWalkNodes, &walked).has_value());
    EXPECT_GT(walked.nodes, 0U);
}

// On grids with several completions the row-major walk, tried before any count, meets the
// smallest completion in fewer placements than a count to two needs nodes: 0.58 as many on
// these grids, where a walk that gave up at its first dead end would need 1.03 as many.
TEST(SearchEffort, SeveralCompletionsCostLessThanACountToTwo) {
    std::mt19937 rng(16);
    SearchEffort smallest;
    SearchEffort count;
    int grids = 0;
    while (grids < 300) {
        const Grid puzzle = testing::keep_cells(full_grid(rng), 8 + testing::below(rng, 17), rng);
        SearchEffort counted;
        if (count_solutions(puzzle, 2, nullptr, &counted) < 2) continue;
        ++grids;
        count.nodes += counted.nodes;
        ASSERT_TRUE(smallest_completion(puzzle, kWalkNodes, &smallest).has_value());
    }
    EXPECT_LT(10 * smallest.nodes, 7 * count.nodes) << smallest.nodes << " " << count.nodes;
}

// On a puzzle with one completion the count behind the smallest completion, once it has found
// that completion, looks only for a smaller one: it cuts boards that a count to two must search
// to show there is no other, so over hard puzzles it visits fewer nodes.
TEST(SearchEffort, ShowingNoneSmallerCostsLessThanShowingNoneOther) {
    SearchEffort smallest;
    SearchEffort count;
    for (const Grid& puzzle : testing::collection_puzzles("hardest375.txt", 200)) {
        ASSERT_EQ(count_solutions(puzzle, 2, nullptr, &count), 1) << digits_of(puzzle);
        ASSERT_TRUE(smallest_completion(puzzle, kWalkNodes, &smallest).has_value());
    }
    EXPECT_LT(smallest.nodes, count.nodes);
}

// Puzzles of hardest375 with one completion where, once the count has found it, most boards
// left can take a smaller digit only in a late cell: the cells before that one must then hold
// the completion's digits, so the count places them and propagates instead of branching
// there. That brings the smallest completion to about a quarter of the count to two's nodes
// on these (201 of 838 for the first), where only cutting boards that cannot hold a smaller
// completion at all left 0.56 to 0.79 of them.
TEST(SearchEffort, NoneSmallerNeedsLessThanHalfACountToTwoWhereOnlyLateCellsCouldBeSmaller) {
    constexpr std::string_view kLateCells[] = {
        "003002000400080036008000100040060073000900000000004000004070068600000000700000590",
        "003000000400080036008000100040060073000900010000002000004070068600000000700600500",
        "003400000400080036008000100040060073000900000000002000004070068600000000700000590",
        "003000000400080036008300100040060073000900010000002000004070068600000000700000500",
    };
    for (const std::string_view line : kLateCells) {
        const Grid puzzle = testing::grid_of(line);
        SearchEffort smallest;
        SearchEffort count;
        ASSERT_EQ(count_solutions(puzzle, 2, nullptr, &count), 1) << line;
        ASSERT_TRUE(smallest_completion(puzzle, kWalkNodes, &smallest).has_value()) << line;
        EXPECT_LT(2 * smallest.nodes, count.nodes)
            << line << ": " << smallest.nodes << " of " << count.nodes;
    }
}

}  // namespace
}  // namespace tessarin
