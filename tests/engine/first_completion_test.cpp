// find_completion, the engine's quickest route to any completion: on sampled grids with several
// completions, on sparse grids that may have none, on the regression grids and on puzzles with
// one completion, it answers a completion keeping the givens exactly where the count finds
// one, the only completion where there is one, and no more nodes than the smallest completion;
// its walk is patient where the grid surely has several completions.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

using testing::below;
using testing::collection_puzzles;

// Checks one grid against the count to two; returns the nodes find_completion took.
std::uint64_t check_first(const Grid& grid) {
    const std::string line = digits_of(grid);
    Grid counted{};
    const int completions = count_solutions(grid, 2, &counted);
    SearchEffort effort;
    const std::optional<Grid> found = find_completion(grid, &effort);
    EXPECT_EQ(found.has_value(), completions > 0) << line;
    if (!found) return effort.nodes;
    EXPECT_TRUE(testing::is_valid_full_grid(*found)) << line;
    EXPECT_TRUE(testing::keeps_givens(grid, *found)) << line;
    if (completions == 1) {
        EXPECT_EQ(*found, counted) << line;
    }
    return effort.nodes;
}

std::uint64_t smallest_nodes(const Grid& grid) {
    SearchEffort effort;
    smallest_completion(grid, kWalkNodes, &effort);
    return effort.nodes;
}

TEST(FindCompletion, AnswersEverySampleAsTheCountDoes) {
    std::mt19937 rng(20261225);
    struct Totals {
        const char* what;
        std::uint64_t first = 0;
        std::uint64_t smallest = 0;
    };
    Totals sampled{"kept cells of full grids"};
    Totals sparse{"sparse grids"};
    for (int round = 0; round < 400; ++round) {
        // As tessarin-sample makes them: 8 to 24 cells kept from a full grid.
        const Grid kept = testing::keep_cells(testing::full_grid(rng), 8 + below(rng, 17), rng);
        sampled.first += check_first(kept);
        sampled.smallest += smallest_nodes(kept);
        const Grid scattered = testing::sparse_grid(10 + below(rng, 20), rng);
        sparse.first += check_first(scattered);
        sparse.smallest += smallest_nodes(scattered);
    }
    for (const Totals& totals : {sampled, sparse}) {
        EXPECT_LE(totals.first, totals.smallest) << totals.what;
    }
}

// Grids with 16 givens or fewer have several completions: there the walk goes on past early
// dead ends, and so takes fewer nodes than with the smallest completion's patience.
TEST(FindCompletion, WalksPastEarlyDeadEndsWhereTheGridSurelyHasSeveralCompletions) {
    engine::SearchPolicy strict;
    strict.many_open_cells = kCells + 1;
    std::mt19937 rng(20261226);
    std::uint64_t patient = 0;
    std::uint64_t impatient = 0;
    for (int round = 0; round < 400; ++round) {
        const Grid kept = testing::keep_cells(testing::full_grid(rng), 8 + below(rng, 9), rng);
        patient += check_first(kept);
        SearchEffort effort;
        EXPECT_TRUE(find_completion(kept, &effort, strict).has_value());
        impatient += effort.nodes;
    }
    EXPECT_LT(patient, impatient);
}

TEST(FindCompletion, GivesTheOnlyCompletionOfHardPuzzles) {
    std::uint64_t first = 0;
    std::uint64_t smallest = 0;
    for (const char* file : {"hardest375.txt", "top1465.txt"}) {
        for (const Grid& puzzle : collection_puzzles(file, 150)) {
            first += check_first(puzzle);
            smallest += smallest_nodes(puzzle);
        }
    }
    EXPECT_LE(first, smallest);
}

TEST(FindCompletion, FindsNothingWhereNoCompletionExists) {
    const char* const lines[] = {
        // Two 1s in the first row: the givens clash.
        "110000000000000000000000000000000000000000000000000000000000000000000000000000000",
        // No completion, though propagation does not see it at once.
        "000000000038000000000000000000000608000000000000000000109050000004000030500091000",
        "000000000000200000060007300000000080800000026256004000030000000005000600000825000",
    };
    for (const char* line : lines) {
        EXPECT_FALSE(find_completion(testing::grid_of(line)).has_value()) << line;
    }
    Grid out_of_range{};
    out_of_range[4][4] = 12;
    EXPECT_FALSE(find_completion(out_of_range).has_value());
}

}  // namespace
}  // namespace tessarin
