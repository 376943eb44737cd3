// Failed-literal probing: it refutes a board that propagation and the band filling leave open,
// takes candidates away from one it cannot refute, and never takes away a candidate that a
// completion has; a count whose completions a short attempt after the restart finds is not
// probed, nor are the smallest completion's questions.
#include "engine/probing.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <random>
#include <string>

#include "engine/band_filling.h"
#include "engine/board.h"
#include "engine/engine.h"
#include "engine/propagate.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin::engine {
namespace {

using tessarin::testing::collection_puzzles;
using tessarin::testing::full_grid;
using tessarin::testing::grid_of;
using tessarin::testing::keep_cells;

BandBoard propagated(const Grid& grid) {
    BandBoard board;
    EXPECT_TRUE(load_givens(grid, board));
    EXPECT_TRUE(propagate(board));
    return board;
}

// Candidates the first board has and the second has not.
int taken_away(const BandBoard& before, const BandBoard& after) {
    int count = 0;
    for (int band = 0; band < kBands; ++band) {
        for (int d = 0; d < kSide; ++d) {
            count += std::popcount(before.candidates[band][d] & ~after.candidates[band][d]);
        }
    }
    return count;
}

// Whether every cell of the board still has the completion's digit as a candidate.
bool holds(const BandBoard& board, const Grid& completion) {
    for (int cell = 0; cell < kCells; ++cell) {
        const int digit = completion[cell / kSide][cell % kSide] - 1;
        if ((open_digits(board, cell) >> digit & 1U) == 0) return false;
    }
    return true;
}

// A grid with no completion that neither propagation nor any band or stack refutes, and the
// same grid less one given (the 5 in the eighth row), which has several completions: probing
// refutes the first after a few probes and only narrows the second.
TEST(Probing, RefutesWhatPropagationAndTheBandFillingLeaveOpen) {
    struct Case {
        const char* name;
        const char* grid;
        bool completes;
    };
    const Case cases[] = {
        {"no completion",
         "000000000000200000060007300000000080800000026256004000030000000005000600000825000",
         false},
        {"one given fewer",
         "000000000000200000060007300000000080800000026256004000030000000005000600000025000", true},
    };
    for (const Case& c : cases) {
        const Grid grid = grid_of(c.grid);
        BandBoard board = propagated(grid);
        Fillings fillings;
        EXPECT_EQ(unfillable_band_or_stack(board, fillings), -1) << c.name;
        const BandBoard before = board;
        std::uint64_t nodes = 0;
        FailureWeights weights;
        EXPECT_EQ(probe_candidates(board, nodes, weights), c.completes) << c.name;
        EXPECT_GT(nodes, 0U) << c.name;
        EXPECT_EQ(weights.nodes, nodes) << c.name;
        if (!c.completes) continue;
        EXPECT_GT(taken_away(before, board), 0) << c.name;
        const std::optional<Grid> smallest = smallest_completion(grid);
        ASSERT_TRUE(smallest.has_value()) << c.name;
        EXPECT_TRUE(holds(board, *smallest)) << c.name;
        Grid found{};
        ASSERT_EQ(count_solutions(grid, 2, &found), 2) << c.name;
        EXPECT_TRUE(holds(board, found)) << c.name;
    }
}

// Grids whose completion is known: full grids with most cells emptied (the full grid is one of
// their completions), and hard puzzles with one completion. Probing keeps every cell's digit
// of it, and over the table takes other candidates away.
TEST(Probing, KeepsEveryCandidateOfAKnownCompletion) {
    int narrowed = 0;
    const auto check = [&narrowed](const Grid& puzzle, const Grid& completion) {
        BandBoard board = propagated(puzzle);
        const BandBoard before = board;
        std::uint64_t nodes = 0;
        FailureWeights weights;
        EXPECT_TRUE(probe_candidates(board, nodes, weights)) << digits_of(puzzle);
        EXPECT_TRUE(holds(board, completion)) << digits_of(puzzle);
        if (taken_away(before, board) > 0) ++narrowed;
    };
    std::mt19937 rng(20261222);
    for (int i = 0; i < 40; ++i) {
        const Grid full = full_grid(rng);
        check(keep_cells(full, 20 + i % 12, rng), full);
    }
    for (const Grid& puzzle : collection_puzzles("hardest375.txt", 40)) {
        Grid completion{};
        ASSERT_EQ(count_solutions(puzzle, 2, &completion), 1) << digits_of(puzzle);
        check(puzzle, completion);
    }
    EXPECT_GT(narrowed, 10);
}

// A grid with several completions whose settling questions took 450 to 1,000 nodes each
// (5,565 in all) when they restarted where a first count does; since they restart sooner, and
// without probing (it made them longer), under 1,000.
TEST(Probing, IsLeftOutOfTheSmallestCompletionsQuestions) {
    const Grid grid = grid_of(
        "600000000094050000058000000700000000000000000002000000100060000000000004060000008");
    SearchEffort effort;
    const std::optional<Grid> smallest = smallest_completion(grid, kWalkNodes, &effort);
    ASSERT_TRUE(smallest.has_value());
    EXPECT_EQ(digits_of(*smallest),
              "617234589294851367358679142731542896546983271982716435129468753873195624465327918");
    EXPECT_LE(effort.nodes, 1'000U);
}

// A grid with several completions whose first count is trapped below a branch with none: a
// short attempt branching where the failures were finds two completions in a few dozen
// nodes, about 1,090 in all, where probing first would spend 527 nodes on probes (1,612).
TEST(Probing, ComesAfterAShortAttempt) {
    const Grid grid = grid_of(
        "000001030270000000000000000400000000720000000050000000000000000000000000000000000");
    SearchEffort effort;
    Grid found{};
    EXPECT_EQ(count_solutions(grid, 2, &found, &effort), 2);
    EXPECT_TRUE(tessarin::testing::is_valid_full_grid(found));
    EXPECT_TRUE(tessarin::testing::keeps_givens(grid, found));
    EXPECT_LE(effort.nodes, 1'300U);
}

}  // namespace
}  // namespace tessarin::engine
