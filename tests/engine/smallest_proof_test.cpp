// The smallest completion checked by a proof that does not share its route: the answer is a
// completion, and for every cell in row-major order no digit below the answer's there has a
// completion agreeing with the answer before that cell (each a plain count). That reaches grids
// the literal search cannot finish, the ones built to trap a row-major walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "solver/grid_factory.h"

namespace tessarin {
namespace {

// Adds a failure unless the answer is the smallest completion of the puzzle.
void expect_proven_smallest(const Grid& puzzle, const Grid& answer, const std::string& label) {
    ASSERT_TRUE(testing::is_valid_full_grid(answer)) << label;
    ASSERT_TRUE(testing::keeps_givens(puzzle, answer)) << label;
    Grid prefix = puzzle;  // the givens and the answer's cells before the one asked about
    for (int cell = 0; cell < kCells; ++cell) {
        const int row = cell / kSide;
        const int column = cell % kSide;
        if (puzzle[row][column] == 0) {
            for (int smaller = 1; smaller < answer[row][column]; ++smaller) {
                Grid question = prefix;
                question[row][column] = smaller;
                EXPECT_EQ(count_solutions(question, 1, nullptr), 0)
                    << label << ": a completion has " << smaller << " in cell " << cell;
            }
        }
        prefix[row][column] = answer[row][column];
    }
}

// Grids the adversary built, every one with its first three or four rows empty: a walk that
// puts 1 2 3 first in the top row leaves three digits a single column of a box to share with
// the two cells below, which propagation, one digit at a time, only finds out once every row
// below is placed. Each took 19,000 to 58,000 nodes before the walk looked for crowded units.
constexpr std::string_view kWalkTraps[] = {
    "000000000000000000000000000000000020080000300000000100000000010000100200000000030",
    "000000000000000000000000000000000000060000230000000100000000310000020000000000020",
    "000000000000000000000000000000041000001020000000000000000004000003012400000000000",
    "000000000000000000000000000000000002000500100700000300000000003000720001400000200",
    "000000000000000000000000000000000013100230000000054720400000002000000031600000000",
    "000000000000000000000000000000100073200000001030200000000000100000610302000400000",
};

TEST(SmallestCompletionProof, WalkTrapsAreAnsweredInFewNodes) {
    // Ten times what they take now (under 120 each).
    constexpr std::uint64_t kMostNodes = 1'200;
    for (const std::string_view line : kWalkTraps) {
        const Grid puzzle = testing::grid_of(line);
        SearchEffort effort;
        const std::optional<Grid> answer = smallest_completion(puzzle, kWalkNodes, &effort);
        ASSERT_TRUE(answer.has_value()) << line;
        EXPECT_LE(effort.nodes, kMostNodes) << line;
        expect_proven_smallest(puzzle, *answer, std::string(line));
    }
}

// Grids the adversary built against the walk that looks for crowded units: the walk gives up and
// the settling must show, for some cell, that no smaller digit has a completion, or the grid
// has none. Their cost is the counts' (23,000 nodes in all today); what is checked here is
// that the answers the settling reaches are the smallest.
constexpr std::string_view kSettlingTraps[] = {
    "008000000000000000000000000000000000000000000009000000320400000001000070000023000",
    "000000000024000000000000100010240000000350000000000000300000000000000000000001005",
    "000000000000000000000005300240360000613000000000000000000000000001000000000007000",
    "000000050000020000020000000000900000000003000300004000000050090200060000000000345",
    "010000000520071000000000000150000000200000000000009000000000000000100205000000000",
    "000000000000000000100300000000000000412000308000000000000801200000000000000400803",
    "000000030000090005010802000000200090000008000000004000060000007000000000000070000",
    "004500000000608030010000000000000000000420000000000090000087000100000000000001650",
    "000000000000300000000000000000000009000089010000067000030000000124000000000000805",
    "000000059000009460050000000000000004560000900000000100000000032000000000000000000",
    "000000020000000168000007000800600000050000000029000000000000000003000007045000801",
    "020000000300000000000000000500006900000000000000900060070000000080000000004000850",
    "300000000000000000000000000000080000007000001080000297400000000000000020601300008",
    "000300000000000000023000000000000000200005308060000000000000000000251690000800000",
    "000000000000000098000000031000000010000540000000000003540000000001000000200000000",
    "001000000000000670000008009000000438160004000700000000000050000000030000000200000",
    "000000000700000000000000000000000001032050000000423000600000000000000000000000000",
    "000000000000700005000000000103000200200000100000050080000000403000000000000000000",
    "000000000000000030502001000000000470000000600000000300000000008000000000000000000",
    "000000000000000000000000200000856000000000000856120000009000000004000000000000000",
};

TEST(SmallestCompletionProof, SettlingTrapsAreAnsweredExactly) {
    for (const std::string_view line : kSettlingTraps) {
        const Grid puzzle = testing::grid_of(line);
        const std::optional<Grid> answer = smallest_completion(puzzle);
        ASSERT_EQ(answer.has_value(), count_solutions(puzzle, 1, nullptr) > 0) << line;
        if (answer) expect_proven_smallest(puzzle, *answer, std::string(line));
    }
}

// Grids where the walks give up and the settling must prove, at some cells, that no digit below
// the best one's fits, each with a bound about twice what it takes now: the first three took
// 8,819, 4,417 and 4,390 nodes when each digit below needed a proof of its own, the last 6,047
// when the settling's questions restarted as late as a count does.
struct SettlingBound {
    std::string_view grid;
    std::uint64_t most_nodes;
};
constexpr SettlingBound kSettlingBounds[] = {
    {"000000000040000000000000000000000000000000000009600080000012000003000009210400000", 3'600},
    {"500000001000000000000000000000000070016000000000000009630079000004000000020000010", 1'600},
    {"000008000800010000000006900000000050000000000000005000000090000002100000000200000", 3'600},
    {"100000000000900704000000000000510040000000021000000000000600000000037005960000300", 1'200},
};

TEST(SmallestCompletionProof, SettlingProvesEachCellOnce) {
    for (const SettlingBound& row : kSettlingBounds) {
        const Grid puzzle = testing::grid_of(row.grid);
        SearchEffort effort;
        const std::optional<Grid> answer = smallest_completion(puzzle, kWalkNodes, &effort);
        ASSERT_TRUE(answer.has_value()) << row.grid;
        EXPECT_LE(effort.nodes, row.most_nodes) << row.grid;
        expect_proven_smallest(puzzle, *answer, std::string(row.grid));
    }
}

// Sparse grids with several completions or none, and full grids kept to a few cells, for walk
// budgets that finish in the first walk, in the count or in the settling.
TEST(SmallestCompletionProof, SparseGridsForEveryWalkBudget) {
    std::mt19937 rng(31);
    int proven = 0;
    for (int round = 0; round < 60; ++round) {
        const Grid puzzle = round % 2 == 0 ? testing::sparse_grid(8 + testing::below(rng, 20), rng)
                                           : testing::keep_cells(testing::full_grid(rng),
                                                                 8 + testing::below(rng, 20), rng);
        const bool completes = count_solutions(puzzle, 1, nullptr) > 0;
        for (const int budget : {0, 3, kWalkNodes}) {
            const std::optional<Grid> answer = smallest_completion(puzzle, budget);
            const std::string label = digits_of(puzzle) + " budget " + std::to_string(budget);
            ASSERT_EQ(answer.has_value(), completes) << label;
            if (answer) {
                expect_proven_smallest(puzzle, *answer, label);
                ++proven;
            }
        }
    }
    EXPECT_GT(proven, 120);
}

}  // namespace
}  // namespace tessarin
