// The engine-backed solver against the literal row-major search it replaces: on every grid the
// literal search finishes within its pass cap, both give the same result, the same grid, the
// same given-cell mask and the same printed text. Grids with a dead end in their last rows,
// beyond the literal search's reach, must still be rejected with their givens restored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "reference/literal_solver.h"
#include "solver/grid_factory.h"
#include "solver/solver.h"
#include "support/collections.h"

namespace tessarin {
namespace {

constexpr long long kPassCap = 2'000'000;
// For tables of many grids, where a grid the literal search finds slow is skipped sooner.
constexpr long long kShortCap = 200'000;

// The literal search's answer for the puzzle, or none when it finds no completion within the
// cap of passes.
std::optional<Grid> literal_answer(const Grid& puzzle, long long cap) {
    Grid literal = puzzle;
    std::ostringstream literal_out;
    if (reference::literal_solver(literal, literal_out, cap) != kSolved) return std::nullopt;
    return literal;
}

struct Agreement {
    int compared = 0;
    int gave_up = 0;
};

void expect_same_as_literal(const Grid& puzzle, Agreement& agreement) {
    Grid fast = puzzle;
    std::ostringstream fast_out;
    const int fast_result = solver(fast, fast_out);
    const GivenMask fast_mask = USER;

    Grid literal = puzzle;
    std::ostringstream literal_out;
    const int literal_result = reference::literal_solver(literal, literal_out, kPassCap);
    if (literal_result == reference::kGaveUp) {
        ++agreement.gave_up;
        return;
    }
    ++agreement.compared;
    const std::string line = digits_of(puzzle);
    EXPECT_EQ(fast_result, literal_result) << line;
    EXPECT_EQ(fast, literal) << line;
    EXPECT_EQ(fast_mask, USER) << line;
    EXPECT_EQ(fast_out.str(), literal_out.str()) << line;
}

TEST(SolverAgainstLiteral, FullGridsWithCellsEmptied) {
    std::mt19937 rng(21);
    Agreement agreement;
    for (int round = 0; round < 1200; ++round) {
        const Grid full = testing::full_grid(rng);
        expect_same_as_literal(testing::keep_cells(full, 20 + testing::below(rng, 45), rng),
                               agreement);
    }
    EXPECT_GT(agreement.compared, 1000);
}

TEST(SolverAgainstLiteral, SparseGridsWithManyCompletionsOrNone) {
    std::mt19937 rng(22);
    Agreement agreement;
    expect_same_as_literal(Grid{}, agreement);
    for (int round = 0; round < 1200; ++round) {
        expect_same_as_literal(testing::sparse_grid(testing::below(rng, 30), rng), agreement);
    }
    EXPECT_GT(agreement.compared, 800);
}

// The row-major walk, and the settling it falls back to when its budget runs out, each give the
// literal search's completion: budget 0 settles every grid, 1 and 20 give up part way down.
TEST(SmallestCompletionAgainstLiteral, EveryWalkBudget) {
    std::mt19937 rng(25);
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const Grid puzzle = testing::sparse_grid(testing::below(rng, 26), rng);
        Grid literal = puzzle;
        std::ostringstream literal_out;
        const int literal_result = reference::literal_solver(literal, literal_out, kPassCap);
        if (literal_result == reference::kGaveUp) continue;
        ++compared;
        for (const int budget : {0, 1, 20, kWalkNodes}) {
            const std::optional<Grid> completion = smallest_completion(puzzle, budget);
            const std::string line = digits_of(puzzle);
            EXPECT_EQ(completion.has_value(), literal_result == kSolved)
                << line << " budget " << budget;
            if (completion) {
                EXPECT_EQ(*completion, literal) << line << " budget " << budget;
            }
        }
    }
    EXPECT_GT(compared, 250);
}

// Full grids kept to 24 to 34 cells have one completion or a few: the search may meet the
// smallest first or a larger one, and must show which it met before it stops.
TEST(SmallestCompletionAgainstLiteral, GridsWithAFewCompletions) {
    std::mt19937 rng(26);
    int compared = 0;
    for (int round = 0; round < 600; ++round) {
        const Grid puzzle =
            testing::keep_cells(testing::full_grid(rng), 24 + testing::below(rng, 11), rng);
        const std::optional<Grid> literal = literal_answer(puzzle, kShortCap);
        if (!literal) continue;
        ++compared;
        EXPECT_EQ(smallest_completion(puzzle), literal) << digits_of(puzzle);
    }
    EXPECT_GT(compared, 400);
}

// Full grids kept to 8 to 24 cells have many completions: the first walk finds the smallest
// nearly always, and small budgets send it to the count and the settling after a dead end or
// a few placements, each route with the first cell's refuted digits taken from the board.
TEST(SmallestCompletionAgainstLiteral, FewCellsOfFullGridsEveryWalkBudget) {
    std::mt19937 rng(27);
    int compared = 0;
    for (int round = 0; round < 160; ++round) {
        const Grid puzzle =
            testing::keep_cells(testing::full_grid(rng), 8 + testing::below(rng, 17), rng);
        const std::optional<Grid> literal = literal_answer(puzzle, kShortCap);
        if (!literal) continue;
        ++compared;
        for (const int budget : {0, 1, 2, 5, 20, kWalkNodes}) {
            EXPECT_EQ(smallest_completion(puzzle, budget), literal)
                << digits_of(puzzle) << " budget " << budget;
        }
    }
    EXPECT_GT(compared, 120);
}

// Grids with several completions where the count meets a larger one first and the smallest
// agrees with it in the first cell that could still take a smaller digit when the count
// narrows its boards to the cells a smaller completion may differ in: that cell may keep the
// found completion's digit. Budget 0 sends each straight to the count.
TEST(SmallestCompletionAgainstLiteral, SmallestAgreesWithTheFoundOneWhereASmallerDigitFitsFirst) {
    constexpr std::string_view kAgreeing[] = {
        "570000000200400003000010705000067000090200000705000000401000089637020500000104000",
        "005032070006000004078001020000010352250000080004005960801000730000080000500760098",
        "703000024086200070045000610830400000000900100050813006020000061008000002000500807",
    };
    for (const std::string_view line : kAgreeing) {
        const Grid puzzle = testing::grid_of(line);
        const std::optional<Grid> literal = literal_answer(puzzle, kPassCap);
        ASSERT_TRUE(literal) << line;
        for (const int budget : {0, kWalkNodes}) {
            EXPECT_EQ(smallest_completion(puzzle, budget), *literal)
                << line << " budget " << budget;
        }
    }
}

// On puzzles with one completion the first walk soon gives up, often after refuting some
// digits of the first open cell, which the count then starts without: the answer must stay
// the one completion for every budget.
TEST(SmallestCompletionOnUniquePuzzles, IsTheOnlyCompletionForEveryWalkBudget) {
    for (const char* name : {"top1465.txt", "hardest375.txt", "hardest11plus.txt"}) {
        for (const Grid& puzzle : testing::collection_puzzles(name, 120)) {
            Grid only{};
            ASSERT_EQ(count_solutions(puzzle, 2, &only), 1) << digits_of(puzzle);
            for (const int budget : {0, 1, 3, 8, kWalkNodes}) {
                EXPECT_EQ(smallest_completion(puzzle, budget), only)
                    << name << " " << digits_of(puzzle) << " budget " << budget;
            }
        }
    }
}

TEST(SolverAgainstLiteral, ClashingGivensAndBadValues) {
    std::mt19937 rng(23);
    Agreement agreement;
    for (int round = 0; round < 300; ++round) {
        Grid puzzle = testing::keep_cells(testing::full_grid(rng), 30, rng);
        const int cell = testing::below(rng, kCells);
        const int other = testing::below(rng, kCells);
        // A copy of one cell's value elsewhere, or a value outside 0 to 9: both usually clash.
        puzzle[cell / kSide][cell % kSide] = round % 3 == 0 ? kMaxDigit + 1 + testing::below(rng, 3)
                                                            : testing::below(rng, kMaxDigit) + 1;
        puzzle[other / kSide][other % kSide] = puzzle[cell / kSide][cell % kSide] % (kMaxDigit + 1);
        expect_same_as_literal(puzzle, agreement);
    }
    EXPECT_GT(agreement.compared, 250);
}

TEST(SolverAgainstLiteral, SamplesOfTheBenchmarkCollections) {
    Agreement agreement;
    for (const char* name : {"clue17.txt", "top1465.txt", "hardest11plus.txt", "hardest375.txt"}) {
        for (const Grid& puzzle : testing::collection_puzzles(name, 0, 397)) {
            expect_same_as_literal(puzzle, agreement);
        }
    }
    EXPECT_GT(agreement.compared, 50);
}

TEST(SolverDeadEnds, BottomRowContradictionIsRejectedWithGivensRestored) {
    std::mt19937 rng(24);
    for (int round = 0; round < 200; ++round) {
        const Grid puzzle = testing::bottom_dead_end(rng);
        Grid grid = puzzle;
        std::ostringstream out;
        EXPECT_EQ(solver(grid, out), kRejected);
        EXPECT_EQ(grid, puzzle);
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) EXPECT_EQ(USER[r][c], puzzle[r][c] != 0 ? 1 : 0);
        }
        // The same text the literal solver prints when it rejects a grid.
        Grid clash{};
        clash[0][0] = clash[0][1] = 1;
        std::ostringstream literal_out;
        reference::literal_solver(clash, literal_out, kPassCap);
        EXPECT_EQ(out.str(), literal_out.str());
    }
}

}  // namespace
}  // namespace tessarin
