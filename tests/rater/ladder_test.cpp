// The ladder on real puzzles: every step holds in the puzzle's solution, the level follows the
// hardest technique, and the uniqueness answer drawn from a rating agrees with the engine.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calibration.h"
#include "engine/engine.h"
#include "fixtures.h"
#include "rater/canonical.h"
#include "rater/ladder.h"
#include "rater/ladder_table.h"
#include "support/collections.h"

namespace tessarin::rater {
namespace {

// No technique offers a cheaper step where it was taken, nor an earlier one a step as cheap.
void expect_cheapest(const Board& board, const Step& step) {
    const int taken = rating_tenths(step);
    for (const Rung& rung : kLadder) {
        // The rows rate in climbing order: none further on can be cheaper.
        if (rung.rating_tenths > taken) break;
        Step other;
        if (!rung.finder(board, other)) continue;
        const int tenths = rating_tenths(other);
        EXPECT_TRUE(tenths > taken || (tenths == taken && rung.technique >= step.technique))
            << describe_step(other);
    }
}

// Replays the trace on the puzzle: each step must be the cheapest there was, change the board
// and agree with the solution.
void expect_sound(const Grid& puzzle, const std::vector<Step>& trace, const Grid& solution) {
    Board board = board_from_grid(puzzle);
    for (const Step& step : trace) {
        SCOPED_TRACE(describe_step(step));
        expect_cheapest(board, step);
        if (step.cell >= 0) {
            ASSERT_EQ(board.value[step.cell], 0);
            ASSERT_EQ(step.digit, solution[row_of(step.cell)][column_of(step.cell)]);
        }
        for (const Removal& removal : step.removals) {
            const int answer = solution[row_of(removal.cell)][column_of(removal.cell)];
            ASSERT_EQ(removal.digits & digit_bit(answer), 0);
            ASSERT_NE(removal.digits, 0);
            ASSERT_EQ(board.candidates[removal.cell] & removal.digits, removal.digits);
        }
        apply_step(board, step);
        ASSERT_FALSE(board.broken);
    }
}

struct Collection {
    const char* file;
    std::size_t count;
};

void PrintTo(const Collection& collection, std::ostream* out) {
    *out << collection.file << " (first " << collection.count << ")";
}

class LadderOnCollection : public ::testing::TestWithParam<Collection> {};

TEST_P(LadderOnCollection, EveryStepHoldsInTheSolutionAndEveryPuzzleIsFinished) {
    const std::vector<Grid> puzzles =
        tessarin::testing::collection_puzzles(GetParam().file, GetParam().count);
    ASSERT_EQ(puzzles.size(), GetParam().count);
    for (const Grid& given : puzzles) {
        // The ladder chooses its steps on the puzzle's representative (the nested forcing chains
        // take the first they meet, not the cheapest), so the steps are checked there.
        const Grid puzzle = transformed(given, canonical_transform(given));
        // The collections hold puzzles with one solution each, so the first one found is it.
        Grid solution{};
        ASSERT_EQ(count_solutions(puzzle, 1, &solution), 1);
        std::vector<Step> trace;
        const Rating rating = rate(puzzle, &trace);
        expect_sound(puzzle, trace, solution);
        EXPECT_FALSE(rating.contradiction);
        // Every puzzle with one solution is finished: the forcing chains leave none unrated.
        ASSERT_NE(rating.level, Level::kUnrated) << "stuck at " << digits_of(rating.reached);
        ASSERT_TRUE(rating.hardest.has_value());
        // The level is the least that finishes the puzzle: never above the solve's own.
        Level highest = Level::kEasy;
        for (const Step& step : trace) highest = std::max(highest, level_of(step.technique));
        EXPECT_LE(rating.level, highest);
        EXPECT_EQ(rating.reached, solution);
        EXPECT_TRUE(rating.one_solution);
    }
}

INSTANTIATE_TEST_SUITE_P(Bench, LadderOnCollection,
                         ::testing::Values(Collection{"top1465.txt", 300},
                                           Collection{"clue17.txt", 300},
                                           Collection{"hardest375.txt", 100}),
                         [](const auto& param_info) {
                             const std::string file = param_info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// Calibration puzzles whose solve takes each uniqueness pattern beyond the unique rectangles of
// types 1, 2 and 4: every step of theirs holds in the solution.
TEST(UniquenessPatterns, EveryStepHoldsInTheSolutionOfRealPuzzles) {
    struct Case {
        std::size_t line;  // of data/calibration/rated.txt, from 0
        Technique technique;
    };
    const Case cases[] = {
        {570, Technique::kUniqueRectangle3}, {640, Technique::kUniqueRectangle3},
        {560, Technique::kUniqueLoop1},      {610, Technique::kUniqueLoop1},
        {574, Technique::kUniqueLoop2},      {600, Technique::kUniqueLoop2},
        {644, Technique::kUniqueLoop3},      {588, Technique::kUniqueLoop4},
        {636, Technique::kUniqueLoop4},      {856, Technique::kBugType2},
        {890, Technique::kBugType3},         {932, Technique::kBugType3},
        {942, Technique::kBugType3},         {2015, Technique::kBugType4},
    };
    constexpr std::size_t kOnlyOne = 1000000;
    for (const Case& test_case : cases) {
        SCOPED_TRACE("line " + std::to_string(test_case.line + 1));
        const std::vector<RatedPuzzle> rated = rated_puzzles(test_case.line, kOnlyOne);
        ASSERT_EQ(rated.size(), std::size_t{1});
        const Grid puzzle =
            transformed(rated.front().puzzle, canonical_transform(rated.front().puzzle));
        Grid solution{};
        ASSERT_EQ(count_solutions(puzzle, 1, &solution), 1);
        std::vector<Step> trace;
        rate(puzzle, &trace);
        expect_sound(puzzle, trace, solution);
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const Step& step) {
            return step.technique == test_case.technique;
        })) << technique_name(test_case.technique);
    }
}

// Alternating chains whose two ends are different digits, in one cell or in two cells that
// see each other: the end's cell loses the start's digit, or the one cell every digit but the
// two. Each step is in its puzzle's trace just as written.
struct KnownStep {
    const char* file;
    std::size_t index;  // of the puzzle in the collection, from 0
    const char* step;
};

constexpr KnownStep kKnownSteps[] = {
    {"hardest375.txt", 5,
     "alternating-chain r5c7-7 using r6c8:7 r6c8:3 r6c7:3 r1c7:3 r1c7:5 r5c7:5"},
    {"hardest375.txt", 6,
     "alternating-chain r7c5-9 using r7c5:3 r7c7:3 r9c8:3 r5c8:3 r5c8:4 r8c8:4 r7c9:4 r7c5:4"},
};

TEST(AlternatingChain, RemovesWhatBothEndsSeeOnRealPuzzles) {
    for (const KnownStep& known : kKnownSteps) {
        SCOPED_TRACE(known.step);
        const std::vector<Grid> puzzles =
            tessarin::testing::collection_puzzles(known.file, known.index + 1);
        std::vector<Step> trace;
        rate(puzzles[known.index], &trace);
        const bool found = std::any_of(trace.begin(), trace.end(), [&](const Step& step) {
            return describe_step(step) == known.step;
        });
        EXPECT_TRUE(found);
    }
}

// Ratings of real puzzles as the rater gives them, with the first nested forcing chain of one:
// how long a chain is (for the nested ones, the rounds of their inner chains too) sets the
// rating, and no soundness check would see it change.
struct KnownRating {
    const char* file;
    std::size_t index;  // of the puzzle in the collection, from 0
    const char* rating;
};

constexpr KnownRating kKnownRatings[] = {
    {"top1465.txt", 0, "extreme 8.7 forcing-chain"},
    {"top1465.txt", 1, "extreme 10.7 nested-forcing-chain"},
    {"top1465.txt", 11, "expert 7.9 als-xz"},
    {"hardest375.txt", 0, "extreme 11.2 nested-forcing-chain"},
    {"hardest375.txt", 1, "extreme 11.4 nested-forcing-chain"},
    {"hardest375.txt", 2, "extreme 11.7 nested-forcing-chain"},
};

std::string rating_line(const Rating& rating) {
    return std::string(level_name(rating.level)) + " " + rating_text(rating.tenths) + " " +
           std::string(rating.hardest ? technique_name(*rating.hardest) : "none");
}

TEST(KnownPuzzles, KeepTheirRatings) {
    for (const KnownRating& known : kKnownRatings) {
        SCOPED_TRACE(std::string(known.file) + " #" + std::to_string(known.index));
        const std::vector<Grid> puzzles =
            tessarin::testing::collection_puzzles(known.file, known.index + 1);
        std::vector<Step> trace;
        EXPECT_EQ(rating_line(rate(puzzles[known.index], &trace)), known.rating);
    }
    const std::vector<Grid> hardest = tessarin::testing::collection_puzzles("hardest375.txt", 1);
    std::vector<Step> trace;
    rate(hardest.front(), &trace);
    const auto nested = std::find_if(trace.begin(), trace.end(), [](const Step& step) {
        return step.technique == Technique::kNestedForcingChain;
    });
    ASSERT_NE(nested, trace.end());
    EXPECT_EQ(
        rating_text(rating_tenths(*nested)) + " " + tessarin::rater::testing::head_of(*nested),
        "11.2 nested-forcing-chain r9c6-8 using r9c6:8");
}

Grid with_cells(Grid grid, std::initializer_list<std::pair<int, int>> cells_and_values) {
    for (const auto& [cell, value] : cells_and_values) grid[row_of(cell)][column_of(cell)] = value;
    return grid;
}

struct ContradictionCase {
    const char* name;
    std::vector<std::pair<int, int>> givens;  // cell and digit
    bool broken;
};

void PrintTo(const ContradictionCase& test_case, std::ostream* out) {
    *out << test_case.name;
}

// Givens that leave a cell or a unit without room for a digit make the board broken at once;
// the same givens less the one that closes the last place do not.
const ContradictionCase kContradictions[] = {
    // Rows 1 and 2 and columns 1 and 2 take 5 out of box 1 but for r3c3, which holds 1.
    {"box without room for a digit",
     {{cell_at(0, 3), 5},
      {cell_at(1, 6), 5},
      {cell_at(3, 0), 5},
      {cell_at(6, 1), 5},
      {cell_at(2, 2), 1}},
     true},
    {"box with one place left for the digit",
     {{cell_at(0, 3), 5}, {cell_at(1, 6), 5}, {cell_at(3, 0), 5}, {cell_at(6, 1), 5}},
     false},
    // Row 1 holds 1 to 8 and column 9 holds 9 lower down: r1c9 has no digit left.
    {"cell without a digit",
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {cell_at(1, 8), 9}},
     true},
    // Every row but row 5 holds a 7 outside column 9 and r5c9 holds 3: row 5 has no room for 7.
    {"row without room for a digit",
     {{cell_at(0, 0), 7},
      {cell_at(1, 3), 7},
      {cell_at(2, 6), 7},
      {cell_at(3, 1), 7},
      {cell_at(5, 4), 7},
      {cell_at(6, 2), 7},
      {cell_at(7, 5), 7},
      {cell_at(8, 7), 7},
      {cell_at(4, 8), 3}},
     true},
};

class Contradiction : public ::testing::TestWithParam<ContradictionCase> {};

TEST_P(Contradiction, IsFoundFromTheGivens) {
    Grid puzzle{};
    for (const auto& [cell, digit] : GetParam().givens)
        puzzle[row_of(cell)][column_of(cell)] = digit;
    EXPECT_EQ(board_from_grid(puzzle).broken, GetParam().broken);
    const Rating rating = rate(puzzle);
    EXPECT_EQ(rating.contradiction, GetParam().broken);
    if (GetParam().broken) {
        EXPECT_FALSE(rating.one_solution);
    }
}

INSTANTIATE_TEST_SUITE_P(Givens, Contradiction, ::testing::ValuesIn(kContradictions),
                         [](const auto& param_info) {
                             std::string name = param_info.param.name;
                             for (char& letter : name) {
                                 if (letter == ' ') letter = '_';
                             }
                             return name;
                         });

// Removing candidates closes a unit too: 5 taken from every cell of row 1 but one leaves the
// board sound, from the last one as well breaks it.
TEST(Contradiction, IsFoundWhenARemovalTakesAUnitsLastPlace) {
    Board board = testing::open_board();
    for (int column = 0; column + 1 < kSide; ++column) {
        remove_candidates(board, cell_at(0, column), digit_bit(5));
    }
    EXPECT_FALSE(board.broken);
    remove_candidates(board, cell_at(0, kSide - 1), digit_bit(5));
    EXPECT_TRUE(board.broken);
}

// Hand-made edge cases, then hard puzzles with one given removed (often several solutions) or
// changed to another digit that clashes with no given (often none): the ladder climbs only the
// puzzles with one solution, so no step (a uniqueness pattern least of all) is ever taken on a
// puzzle with several or none.
TEST(RateOnlyClimbs, PuzzlesWithOneSolution) {
    const Grid full = testing::pattern_grid();
    std::vector<Grid> puzzles = {
        full,
        with_cells(full, {{cell_at(0, 0), 0}}),
        Grid{},
        with_cells(Grid{}, {{cell_at(0, 0), 5}, {cell_at(0, 1), 5}}),
        // Row 1 leaves only 9 for r1c9, which r2c9 already holds.
        with_cells(
            Grid{},
            {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {cell_at(1, 8), 9}}),
    };
    for (const Grid& hard : tessarin::testing::collection_puzzles("top1465.txt", 20)) {
        int first_given = 0;
        while (hard[row_of(first_given)][column_of(first_given)] == 0) ++first_given;
        puzzles.push_back(with_cells(hard, {{first_given, 0}}));
        const Board board = board_from_grid(with_cells(hard, {{first_given, 0}}));
        for (int digit = 1; digit <= kMaxDigit; ++digit) {
            if ((board.candidates[first_given] & digit_bit(digit)) != 0) {
                puzzles.push_back(with_cells(hard, {{first_given, digit}}));
            }
        }
    }
    int unique = 0;
    for (const Grid& puzzle : puzzles) {
        const int solutions = count_solutions(puzzle, 2, nullptr);
        unique += solutions == 1 ? 1 : 0;
        std::vector<Step> trace;
        const Rating rating = rate(puzzle, &trace);
        EXPECT_EQ(rating.one_solution, solutions == 1);
        EXPECT_EQ(rating.contradiction, solutions == 0);
        if (solutions != 1) {
            EXPECT_TRUE(trace.empty()) << describe_step(trace.front());
            EXPECT_EQ(rating.level, Level::kUnrated);
        } else {
            EXPECT_NE(rating.level, Level::kUnrated);
        }
    }
    // Both answers occur, or the comparison would prove little.
    EXPECT_GT(unique, 0);
    EXPECT_LT(unique, static_cast<int>(puzzles.size()));
}

}  // namespace
}  // namespace tessarin::rater
