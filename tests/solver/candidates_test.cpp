// Puzzles that come with candidates: the engine's count and smallest completion keep to them,
// checked against the plain engine asked once for every way of filling the restricted cells;
// and the rater rates within them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "engine/engine.h"
#include "rater/ladder.h"
#include "solver/grid_factory.h"
#include "support/collections.h"

namespace tessarin {
namespace {

Candidates all_open() {
    Candidates all{};
    all.fill(kNineDigits);
    return all;
}

struct Expected {
    int count = 0;
    std::optional<Grid> smallest;
};

// What the candidates allow, from the plain engine: each restricted cell set in turn to each of
// its candidates, the counts added and the smallest completion the least of them.
void fill_restricted(Grid& puzzle, const Candidates& candidates, const std::vector<int>& cells,
                     std::size_t next, int limit, Expected& expected) {
    if (next == cells.size()) {
        expected.count += count_solutions(puzzle, limit, nullptr);
        const std::optional<Grid> smallest = smallest_completion(puzzle);
        if (smallest &&
            (!expected.smallest || digits_of(*smallest) < digits_of(*expected.smallest)))
            expected.smallest = smallest;
        return;
    }
    const int cell = cells[next];
    for (int digit = 1; digit <= kSide; ++digit) {
        if ((candidates[static_cast<std::size_t>(cell)] & digit_bit(digit)) == 0) continue;
        if (!testing::can_hold(puzzle, cell / kSide, cell % kSide, digit)) continue;
        at_cell(puzzle, cell) = digit;
        fill_restricted(puzzle, candidates, cells, next + 1, limit, expected);
        at_cell(puzzle, cell) = 0;
    }
}

TEST(Candidates, CountAndSmallestCompletionKeepToThem) {
    std::mt19937 rng(2027);
    constexpr int kLimit = 40;
    int restricting = 0;  // cases where the candidates changed the answer
    for (int round = 0; round < 120; ++round) {
        const Grid full = testing::full_grid(rng);
        Grid puzzle = testing::keep_cells(full, 24 + testing::below(rng, 12), rng);
        Candidates candidates = all_open();
        std::vector<int> cells;
        const int restricted = 1 + testing::below(rng, 3);
        while (static_cast<int>(cells.size()) < restricted) {
            const int cell = testing::below(rng, kCells);
            if (at_cell(puzzle, cell) != 0 ||
                std::find(cells.begin(), cells.end(), cell) != cells.end())
                continue;
            cells.push_back(cell);
            candidates[static_cast<std::size_t>(cell)] =
                static_cast<DigitSet>(testing::below(rng, kNineDigits + 1));
        }
        Expected expected;
        Grid scratch = puzzle;
        fill_restricted(scratch, candidates, cells, 0, kLimit, expected);
        const int count = count_solutions(puzzle, candidates, kLimit, nullptr);
        EXPECT_EQ(count, std::min(expected.count, kLimit)) << digits_of(puzzle);
        EXPECT_EQ(smallest_completion(puzzle, candidates), expected.smallest) << digits_of(puzzle);
        Grid first{};
        if (count_solutions(puzzle, candidates, 1, &first) == 1) {
            EXPECT_TRUE(testing::is_valid_full_grid(first));
            EXPECT_TRUE(testing::keeps_givens(puzzle, first));
            for (const int cell : cells) {
                EXPECT_NE(
                    candidates[static_cast<std::size_t>(cell)] & digit_bit(at_cell(first, cell)),
                    0);
            }
        }
        if (expected.smallest != smallest_completion(puzzle)) ++restricting;
    }
    EXPECT_GT(restricting, 20);
}

// A rectangle of four cells that can swap: two completions, and candidates in one corner that
// allow only the larger one make it the only answer, for the engine and for the rater.
TEST(Candidates, AChoiceOfCompletionsNarrowsToOneForTheEngineAndTheRater) {
    std::mt19937 rng(12);
    int checked = 0;
    for (int round = 0; round < 50 && checked < 5; ++round) {
        const auto found = testing::rectangle_puzzle(rng);
        if (!found) continue;
        const auto& [puzzle, smaller, larger, corner] = *found;
        Candidates candidates = all_open();
        candidates[static_cast<std::size_t>(corner)] = digit_bit(at_cell(larger, corner));

        EXPECT_EQ(count_solutions(puzzle, 2, nullptr), 2);
        EXPECT_EQ(count_solutions(puzzle, candidates, 2, nullptr), 1);
        EXPECT_EQ(smallest_completion(puzzle, candidates), larger);
        EXPECT_FALSE(rater::rate(puzzle).one_solution);
        const rater::Rating rating = rater::rate(puzzle, candidates);
        EXPECT_TRUE(rating.one_solution);
        EXPECT_EQ(rating.level, rater::Level::kEasy);
        EXPECT_EQ(rating.reached, larger);
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// On a hard puzzle: the solution's digit as every empty cell's only candidate leaves naked
// singles alone; a cell without its solution's digit leaves no solution at all.
TEST(Candidates, TheRaterStartsFromThemAndTheEngineChecksWithinThem) {
    const Grid puzzle = testing::collection_puzzles("top1465.txt", 1).front();
    const std::optional<Grid> solution = smallest_completion(puzzle);
    ASSERT_TRUE(solution.has_value());
    const rater::Rating plain = rater::rate(puzzle);
    ASSERT_TRUE(plain.one_solution);
    ASSERT_GT(plain.level, rater::Level::kMedium);

    Candidates settled{};
    for (int cell = 0; cell < kCells; ++cell)
        settled[static_cast<std::size_t>(cell)] = digit_bit(at_cell(*solution, cell));
    std::vector<rater::Step> steps;
    const rater::Rating easy = rater::rate(puzzle, settled, &steps);
    EXPECT_EQ(easy.level, rater::Level::kEasy);
    EXPECT_EQ(easy.reached, *solution);
    for (const rater::Step& step : steps) EXPECT_LE(rater::rating_tenths(step), 15);

    int empty = 0;
    while (at_cell(puzzle, empty) != 0) ++empty;
    Candidates wrong = all_open();
    wrong[static_cast<std::size_t>(empty)] =
        static_cast<DigitSet>(kNineDigits & ~digit_bit(at_cell(*solution, empty)));
    EXPECT_EQ(count_solutions(puzzle, wrong, 2, nullptr), 0);
    EXPECT_FALSE(smallest_completion(puzzle, wrong).has_value());
    const rater::Rating none = rater::rate(puzzle, wrong);
    EXPECT_FALSE(none.one_solution);
    EXPECT_TRUE(none.contradiction);
}

}  // namespace
}  // namespace tessarin
